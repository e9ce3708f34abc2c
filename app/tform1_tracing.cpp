// The main window's bar of the wand's and scissors' options.
#include "app/handlerguard.h"
#include "app/measuringview.h"
#include "app/tform1.h"
#include "app/tracingoptionsbar.h"
#include "session/session.h"
#include "usecases/programstart.h"

#include <QVBoxLayout>

using namespace mensorix;

void TForm1::buildTracingOptions()
{
    // Above the picture, where the wand's tolerance can be changed between
    // clicks with the picture in view; hidden for every other tool.
    m_tracingOptions = new TracingOptionsBar(m_session->tracing, m_measuringView);
    if (auto* column = qobject_cast<QVBoxLayout*>(m_measuringView->layout()))
        column->insertWidget(0, m_tracingOptions);
    m_tracingOptions->hide();
    connect(m_tracingOptions, &TracingOptionsBar::changed, this,
        [this] { guarded(this, [this] { keepTracingOptions(*m_session); }); });
}

void TForm1::showTracingOptions(const TracingOptions& options)
{
    m_session->tracing = options;
    m_tracingOptions->showOptions();
}
