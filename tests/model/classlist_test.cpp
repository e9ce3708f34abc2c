#include "model/classlist.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

TEST(ClassList, ohneKlasseIsAlwaysFirstWithoutNameOrColour)
{
    ClassList classes;
    EXPECT_EQ(classes.count(), 1);
    EXPECT_EQ(classes.at(0), MeasurementClass {});
    EXPECT_EQ(classes.indexOf(QString()), 0);
    EXPECT_EQ(classes.indexOf(QStringLiteral("Ohne Klasse")), 0);
    EXPECT_EQ(classes.indexOf(QStringLiteral("Kern")), -1);
    // Entry 0 stays what it is.
    EXPECT_FALSE(classes.rename(0, QStringLiteral("Kern")));
    EXPECT_FALSE(classes.setColor(0, Qt::red));
    EXPECT_FALSE(classes.remove(0));
    // An index outside the list reads as entry 0.
    EXPECT_EQ(classes.at(7), MeasurementClass {});
}

TEST(ClassList, classesAreMadeRenamedRecolouredAndDeletedInOrder)
{
    ClassList classes;
    ASSERT_TRUE(classes.add(QStringLiteral("Kern"), QColor(0x10, 0x20, 0x30)));
    ASSERT_TRUE(classes.add(QStringLiteral("Zelle"), QColor()));
    ASSERT_EQ(classes.count(), 3);
    EXPECT_EQ(
        classes.at(1), (MeasurementClass { QStringLiteral("Kern"), QColor(0x10, 0x20, 0x30) }));
    // A class made without a colour gets the next proposed one.
    EXPECT_EQ(classes.at(2).color, ClassList::proposedColor(1));
    EXPECT_EQ(classes.indexOf(QStringLiteral("Zelle")), 2);

    EXPECT_TRUE(classes.rename(2, QStringLiteral("Plasma")));
    EXPECT_EQ(classes.indexOf(QStringLiteral("Zelle")), -1);
    EXPECT_EQ(classes.indexOf(QStringLiteral("Plasma")), 2);
    // Its own name again is no conflict.
    EXPECT_TRUE(classes.rename(2, QStringLiteral("Plasma")));
    EXPECT_FALSE(classes.rename(2, QStringLiteral("Kern")));

    EXPECT_TRUE(classes.setColor(1, Qt::green));
    EXPECT_EQ(classes.at(1).color, QColor(Qt::green));
    EXPECT_FALSE(classes.setColor(1, QColor()));

    EXPECT_TRUE(classes.remove(1));
    EXPECT_EQ(classes.count(), 2);
    EXPECT_EQ(classes.name(1), QStringLiteral("Plasma"));
    EXPECT_FALSE(classes.remove(2));
}

TEST(ClassList, namesThatCannotBeAClassAreRefusedWithAReason)
{
    ClassList classes;
    classes.add(QStringLiteral("Kern"), Qt::red);
    const QString refused[]
        = { QString(), QStringLiteral("   "), QStringLiteral("Ohne Klasse"), QStringLiteral("Kern"),
              QStringLiteral("zwei\nZeilen"), QStringLiteral("a\rb"), QString(201, u'x') };
    for (const QString& name : refused) {
        EXPECT_FALSE(classes.refusal(name).isEmpty()) << name.toStdString();
        EXPECT_FALSE(classes.add(name, Qt::blue)) << name.toStdString();
    }
    EXPECT_EQ(classes.count(), 2);
    for (const QString& name : { QStringLiteral("Kern 2"), QStringLiteral("kern"),
             QStringLiteral("Zelle „groß“ µm"), QString(200, u'x') })
        EXPECT_TRUE(classes.refusal(name).isEmpty()) << name.toStdString();
}

TEST(ClassList, missingNamesAreAddedOnceInTheirOwnOrGivenColours)
{
    ClassList classes;
    classes.add(QStringLiteral("Kern"), Qt::red);
    const int added
        = classes.addMissing({ QStringLiteral("Kern"), QString(), QStringLiteral("Zelle"),
                                 QStringLiteral("Pore"), QStringLiteral("Zelle") },
            { { QStringLiteral("Pore"), QColor(1, 2, 3) } });
    EXPECT_EQ(added, 2);
    ASSERT_EQ(classes.count(), 4);
    EXPECT_EQ(classes.name(2), QStringLiteral("Zelle"));
    EXPECT_EQ(classes.at(3).color, QColor(1, 2, 3));
    EXPECT_EQ(classes.at(1).color, QColor(Qt::red));
}

TEST(ClassList, theProposedColoursDifferForTheNineKeys)
{
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b)
            EXPECT_NE(ClassList::proposedColor(a), ClassList::proposedColor(b));
    EXPECT_EQ(ClassList::proposedColor(9), ClassList::proposedColor(0));
}

} // namespace
