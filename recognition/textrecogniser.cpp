#include "recognition/textrecogniser.h"

#include <QMutex>
#include <memory>
#include <omp.h>
#include <tesseract/baseapi.h>

namespace mensorix {

namespace {

// The marks of units and numbers; fewer letters read fewer wrong ones.
constexpr const char* labelCharacters = "0123456789.,nmuypcAicron ";

struct Recogniser {
    QMutex mutex;
    std::unique_ptr<tesseract::TessBaseAPI> api;
    bool loaded = false;
};

Recogniser& recogniser()
{
    static Recogniser instance;
    return instance;
}

} // namespace

QString recogniseLine(const QImage& source, LineReading reading)
{
    const QImage gray = source.convertToFormat(QImage::Format_Grayscale8);
    Recogniser& r = recogniser();
    QMutexLocker lock(&r.mutex);
    // The recogniser asks for a fixed team of threads; on a busy machine their
    // waiting for each other made one search take a minute. Dynamic teams
    // shrink to the processors that are free.
    omp_set_dynamic(1);
    if (!r.loaded) {
        r.loaded = true;
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        if (api->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) == 0) {
            api->SetVariable("tessedit_char_whitelist", labelCharacters);
            api->SetVariable("debug_file", "/dev/null");
            r.api = std::move(api);
        }
    }
    if (!r.api)
        return {};
    r.api->SetPageSegMode(
        reading == LineReading::Raw ? tesseract::PSM_RAW_LINE : tesseract::PSM_SINGLE_LINE);
    r.api->SetImage(gray.constBits(), gray.width(), gray.height(), 1, int(gray.bytesPerLine()));
    r.api->SetSourceResolution(300);
    std::unique_ptr<char[]> text(r.api->GetUTF8Text());
    r.api->Clear();
    return QString::fromUtf8(text.get()).trimmed();
}

} // namespace mensorix
