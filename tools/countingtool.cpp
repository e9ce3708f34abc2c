#include "tools/countingtool.h"

#include "model/measurementkind.h"
#include "tools/measuringtools.h"

#include <QCoreApplication>

namespace mensorix {

namespace {

class CountingTool : public Tool {
public:
    explicit CountingTool(MeasuringTools& gestures)
        : m_gestures(gestures)
    {
    }

    ToolId id() const override { return ToolId::Counting; }
    QString name() const override { return QStringLiteral("zaehlen"); }
    const char* hint() const override { return QT_TRANSLATE_NOOP("TForm1", "Objekte zählen"); }
    QKeySequence key() const override { return QKeySequence(Qt::Key_C); }
    QString kind() const override { return kindCountPoint; }

    void press(QPoint display, ToolStep& step) override
    {
        if (m_gestures.shiftDown()) {
            step = { ToolStep::Named, removeStep() };
            m_gestures.removeCountPointAt(display);
            return;
        }
        step = { ToolStep::Measuring };
        m_gestures.pressCountPoint(display);
    }
    // The position shows in the status bar; nothing follows the pointer.
    void move(QPoint display, ToolStep&) override { m_gestures.move(display); }
    void release(QPoint, ToolStep&) override { }
    void activate(bool, ToolStep&) override { }
    void deactivate(bool, const Tool&, ToolStep&) override { }

    static QString removeStep()
    {
        return QCoreApplication::translate("CountingTool", "Zählpunkt entfernen");
    }

private:
    MeasuringTools& m_gestures;
};

} // namespace

std::unique_ptr<Tool> makeCountingTool(MeasuringTools& gestures)
{
    return std::make_unique<CountingTool>(gestures);
}

} // namespace mensorix
