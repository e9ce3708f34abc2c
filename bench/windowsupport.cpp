#include "bench/windowsupport.h"

#include "app/handlerguard.h"
#include "app/tform1.h"
#include "bench/benchsupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace mensorix::bench {

int runWindowBenchmarks(
    int argc, char** argv, const std::function<void(QTemporaryDir& folder)>& prepare)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setMessagePresenter([](QWidget*, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    QTemporaryDir folder;
    prepare(folder);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

std::unique_ptr<TForm1> shownWindow(const QString& folder, const QString& image, QSize size)
{
    auto form = std::make_unique<TForm1>(folder);
    if (!size.isEmpty())
        form->resize(size);
    form->show();
    form->openImageFromFile(image);
    return form;
}

double redrawSeconds(TForm1& form)
{
    const auto start = std::chrono::steady_clock::now();
    form.bmpaktualisieren();
    return secondsSince(start);
}

} // namespace mensorix::bench
