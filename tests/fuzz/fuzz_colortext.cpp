// Any text as a colour of the settings file: a value whose own text reads back
// to it, or the conversion error.
#include "files/colortext.h"
#include "files/textfile.h"
#include "fuzzsupport.h"
#include "model/errors.h"

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = decodeWindows1252(fuzz::bytesOf(data, size));
    try {
        const quint32 value = colorFromText(text);
        const QString written = colorToText(value);
        if (colorFromText(written) != value)
            fuzz::fail("colour text does not read back", written);
        if (!colorFromValue(value).isValid())
            fuzz::fail("no colour for the value", written);
    } catch (const ConversionError&) {
    }
    return 0;
}
