#include "model/typedcell.h"

#include "model/contentlimits.h"
#include "model/errors.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"

#include <QCoreApplication>

namespace mensorix {

namespace {

const QString kDegree = QStringLiteral("°");

[[noreturn]] void refuse(
    const MeasurementTable& table, int column, int row, const QString& typed, const QString& what)
{
    throw ConversionError(QCoreApplication::translate(
        "TypedCell", "Spalte \u201E%1\u201C, Zeile %2: \u201E%3\u201C ist %4.")
                              .arg(table.cell(column, 0))
                              .arg(row)
                              .arg(quotedInput(typed), what));
}

bool isAngleValueCell(const MeasurementTable& table, int column, int row)
{
    return column == Distance && row > 1 && table.cell(Kind, row).isEmpty()
        && kindType(table.cell(Kind, row - 1)).angleInDistance();
}

} // namespace

QString typedCellText(const MeasurementTable& table, int column, int row, const QString& typed,
    const NumberTexts& numbers)
{
    if (typed.isEmpty() || column == Kind)
        return typed;
    if (typed.size() > limits::kTextCharacters)
        refuse(table, column, row, typed.left(20) + QStringLiteral("…"),
            QCoreApplication::translate("TypedCell", "länger als %1 Zeichen")
                .arg(limits::kTextCharacters));
    if (column == X2 && kindType(table.cell(Kind, row)).textInX2())
        return typed;
    try {
        if (column >= X1 && column <= Y2) {
            NumberTexts::toInt(typed);
            return typed;
        }
        if (isAngleValueCell(table, column, row)) {
            // The angle tool writes the value followed by "° ".
            QString value = typed.trimmed();
            if (value.endsWith(kDegree))
                value.chop(kDegree.size());
            return numbers.withOwnSeparator(value.trimmed()) + kDegree + u' ';
        }
        return numbers.withOwnSeparator(typed);
    } catch (const ConversionError&) {
        refuse(table, column, row, typed,
            column <= Y2 ? QCoreApplication::translate("TypedCell", "keine ganze Zahl")
                         : QCoreApplication::translate("TypedCell", "keine Zahl"));
    }
}

} // namespace mensorix
