#include "files/classfile.h"
#include "model/measurementkind.h"
#include "session/document.h"
#include "session/session.h"
#include "support/testfiles.h"
#include "tests/usecases/fakedocumenthost.h"
#include "usecases/classediting.h"

#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

using Row = std::array<QString, 7>;

const NumberTexts kComma(QLatin1Char(','));

class ClassEditingTest : public ::testing::Test {
protected:
    ClassEditingTest()
    {
        host.session = &session;
        QImage picture(600, 500, QImage::Format_RGB32);
        picture.fill(Qt::white);
        session.startImage(picture);
        session.setReferenceWidth(600);
        const QList<Row> rows { { kindReference, "0", "0", "300", "400", "", "" },
            { kindSeparateSegment, "0", "0", "30", "40", "", "" },
            { kindSeparateSegment, "5", "5", "50", "5", "", "" },
            { kindText, "9", "9", "Zelle", "", "", "" }, {} };
        session.table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
                session.table.setCell(column, row + 1, rows[row][size_t(column)]);
        session.table.recompute(session.numbers);
        document.startNewHistory();
    }
    QString classOf(int row) const
    {
        return session.table.measurementClass(session.table.idOfGroup(row));
    }
    QStringList names() const
    {
        QStringList all;
        for (int i = 0; i < session.classes.count(); ++i)
            all.append(session.classes.name(i));
        return all;
    }
    QString classFile() const { return work.filePath(kClassFileName); }
    QUndoStack& stack() { return document.undoStack(); }

    QTemporaryDir work;
    FakeDocumentHost host;
    Session session { work.path(), kComma };
    Document document { session, host, work.filePath("Wiederherstellung") };
    ClassEditing editing { session, document };
};

TEST_F(ClassEditingTest, EachChangeOfTheListIsAStepKeptInTheFileAndUndoneWithTheMeasurements)
{
    ASSERT_EQ(editing.add("Kern"), "");
    ASSERT_EQ(editing.add("Zelle"), "");
    EXPECT_EQ(session.currentClass, 2);
    EXPECT_FALSE(editing.add("Kern").isEmpty());
    EXPECT_TRUE(editing.assign(2, 1));
    EXPECT_TRUE(editing.assign(3, 1));
    EXPECT_FALSE(editing.assign(3, 1)) << "no step where nothing changes";
    EXPECT_FALSE(editing.assign(1, 1)) << "the reference has no class";
    EXPECT_FALSE(editing.assign(6, 1)) << "the open row is no measurement";
    EXPECT_EQ(editing.count(1), 2);
    EXPECT_EQ(editing.count(0), 1);
    ASSERT_EQ(editing.rename(1, "Nukleus"), "");
    EXPECT_EQ(classOf(2), "Nukleus");
    EXPECT_EQ(classOf(3), "Nukleus");
    ASSERT_EQ(editing.recolor(1, QColor(1, 2, 3)), "");
    EXPECT_EQ(editing.recolor(1, QColor(1, 2, 3)), "") << "the same colour is no step";
    session.currentClass = 1;
    ASSERT_EQ(editing.remove(1), "");
    EXPECT_EQ(names(), QStringList({ "", "Zelle" }));
    EXPECT_EQ(classOf(2), "");
    EXPECT_EQ(classOf(3), "");
    EXPECT_EQ(session.currentClass, 0);
    EXPECT_EQ(fileBytes(classFile()), "#3cb44b Zelle\n");

    const QStringList steps { "Neue Klasse", "Neue Klasse", "Klasse ändern", "Klasse ändern",
        "Klasse umbenennen", "Farbe der Klasse", "Klasse löschen" };
    ASSERT_EQ(stack().count(), steps.size());
    for (int i = 0; i < steps.size(); ++i)
        EXPECT_EQ(stack().command(i)->text(), steps[i]) << i;

    // Undoing the deletion brings the class, its colour and its measurements back.
    stack().undo();
    EXPECT_EQ(names(), QStringList({ "", "Nukleus", "Zelle" }));
    EXPECT_EQ(session.classes.at(1).color, QColor(1, 2, 3));
    EXPECT_EQ(classOf(2), "Nukleus");
    EXPECT_EQ(fileBytes(classFile()), "#010203 Nukleus\n#3cb44b Zelle\n");
    stack().undo();
    stack().undo();
    EXPECT_EQ(classOf(3), "Kern");
    EXPECT_EQ(names(), QStringList({ "", "Kern", "Zelle" }));
    while (stack().canUndo())
        stack().undo();
    EXPECT_EQ(names(), QStringList({ "" }));
    EXPECT_EQ(classOf(2), "");
    EXPECT_EQ(fileBytes(classFile()), "");
    while (stack().canRedo())
        stack().redo();
    EXPECT_EQ(names(), QStringList({ "", "Zelle" }));
    EXPECT_EQ(fileBytes(classFile()), "#3cb44b Zelle\n");
    EXPECT_TRUE(host.told.isEmpty()) << host.told.join('\n').toStdString();
}

TEST_F(ClassEditingTest, OhneKlasseIsNeitherRenamedNorRecolouredNorDeleted)
{
    for (const QString& refused : { editing.rename(0, "Kern"), editing.recolor(0, Qt::red),
             editing.remove(0), editing.rename(3, "Kern") })
        EXPECT_FALSE(refused.isEmpty());
    EXPECT_EQ(stack().count(), 0);
    EXPECT_FALSE(QFile::exists(classFile()));
}

TEST_F(ClassEditingTest, ClassesTheMeasurementsNameAreAddedToTheListWithoutAStep)
{
    session.table.setMeasurementClass(session.table.idOfGroup(2), "Pore");
    session.table.setMeasurementClass(session.table.idOfGroup(3), "Pore");
    session.table.setMeasurementClass(session.table.idOfGroup(4), "Riss");
    EXPECT_EQ(editing.adoptClassesOfMeasurements(), 2);
    EXPECT_EQ(names(), QStringList({ "", "Pore", "Riss" }));
    EXPECT_EQ(editing.adoptClassesOfMeasurements(), 0);
    EXPECT_EQ(fileBytes(classFile()), "#e6194b Pore\n#3cb44b Riss\n");
    session.currentClass = 1;
    EXPECT_EQ(editing.statusText(), "Klasse „Pore“: 2");
    session.currentClass = 0;
    EXPECT_EQ(editing.statusText(), "Klasse „Ohne Klasse“: 0");
}

TEST_F(ClassEditingTest, AListFileThatCannotBeWrittenIsReportedAndTheChangeStays)
{
    ASSERT_TRUE(QDir().mkpath(classFile()));
    EXPECT_EQ(editing.add("Kern"), "");
    EXPECT_EQ(names(), QStringList({ "", "Kern" }));
    EXPECT_EQ(host.told.size(), 1);
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(ClassEditingTest, OnlyMeasurementsMadeSinceTheLastStepGetTheCurrentClass)
{
    EXPECT_FALSE(giveNewMeasurementsTheCurrentClass(session, document)) << "Ohne Klasse";
    ASSERT_EQ(editing.add("Kern"), "");
    // A new one in the open row, and one already classified.
    session.table.setCell(Kind, 5, kindCountPoint);
    session.table.setCell(X1, 5, "7");
    session.table.setCell(Y1, 5, "8");
    session.table.setRows(7);
    session.table.setCell(Kind, 6, kindCountPoint);
    session.table.setCell(X1, 6, "9");
    session.table.setCell(Y1, 6, "9");
    session.table.setMeasurementClass(session.table.idOfGroup(6), "Pore");
    session.table.setRows(8);
    EXPECT_TRUE(giveNewMeasurementsTheCurrentClass(session, document));
    EXPECT_EQ(classOf(5), "Kern");
    EXPECT_EQ(classOf(6), "Pore");
    for (const int row : { 2, 3, 4 })
        EXPECT_EQ(classOf(row), "") << row;
    EXPECT_FALSE(giveNewMeasurementsTheCurrentClass(session, document)) << "nothing new";
}

} // namespace
