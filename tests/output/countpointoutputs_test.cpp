// Counting points in the outputs: one line each in the CSV export and the
// clipboard copy, none in the length export and the quotient report; the
// CSV's class column once a measurement has a class.
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/clipboardtext.h"
#include "output/csvexport.h"
#include "output/lengthexport.h"
#include "output/quotientreport.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

const NumberTexts kComma(QLatin1Char(','));

class CountPointOutputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QList<QStringList> rows { { kindReference, "0", "0", "300", "400", "", "1000" },
            { kindCountPoint, "10", "20" }, { kindSeparateSegment, "0", "0", "30", "40" },
            { kindCountPoint, "50", "60" }, { kindSeparateSegment, "0", "0", "60", "80" } };
        table.writeHeader();
        table.setRows(int(rows.size()) + 2);
        for (int i = 0; i < rows.size(); ++i)
            for (int column = 0; column < rows.at(i).size(); ++column)
                table.setCell(column, i + 1, rows.at(i).at(column));
        table.recompute(kComma);
    }
    QString csv() const
    {
        return QString::fromUtf8(measurementsCsv(table, QStringLiteral("µm"), kComma).mid(3));
    }

    MeasurementTable table;
};

TEST_F(CountPointOutputs, TheCsvListsEachPointWithoutAValue)
{
    EXPECT_EQ(csv(),
        "Nr.;Art;Wert;Einheit;Wert in Pixeln;Punkte;Text\r\n"
        "0;Referenzmessung;1000;µm;500;(0|0) (300|400);\r\n"
        "1;Zählpunkt;;;;(10|20);\r\n"
        "2;Separate Strecke;100;µm;50;(0|0) (30|40);\r\n"
        "3;Zählpunkt;;;;(50|60);\r\n"
        "4;Separate Strecke;200;µm;100;(0|0) (60|80);\r\n");
    // With a class, a column of classes.
    table.setMeasurementClass(table.idOfGroup(4), QStringLiteral("Kern; groß"));
    EXPECT_EQ(csv(),
        "Nr.;Art;Wert;Einheit;Wert in Pixeln;Punkte;Text;Klasse\r\n"
        "0;Referenzmessung;1000;µm;500;(0|0) (300|400);;\r\n"
        "1;Zählpunkt;;;;(10|20);;\r\n"
        "2;Separate Strecke;100;µm;50;(0|0) (30|40);;\r\n"
        "3;Zählpunkt;;;;(50|60);;\"Kern; groß\"\r\n"
        "4;Separate Strecke;200;µm;100;(0|0) (60|80);;\r\n");
}

TEST_F(CountPointOutputs, TheLengthExportAndTheQuotientReportLeaveThemOut)
{
    EXPECT_EQ(lengthExportLines(table, QStringLiteral("µm")),
        QStringList({ "Messung 2 [µm]: \t100", "Messung 4 [µm]: \t200" }));
    // The two segments are one pair of length and width.
    const QuotientReport report = quotientReport(table, QStringLiteral("µm"), kComma);
    EXPECT_EQ(report.status, QuotientReportStatus::Ready);
    EXPECT_TRUE(report.lines.join(u'\n').contains(QStringLiteral("100")));
    EXPECT_FALSE(report.lines.join(u'\n').contains(kindCountPoint));
    // The clipboard copies the table as it is, the points among its rows.
    const QString copied = clipboardText(table);
    EXPECT_TRUE(copied.contains(QStringLiteral("Zählpunkt\t10\t20\t\t\t\t\t\r\n")))
        << copied.toStdString();
}

} // namespace
