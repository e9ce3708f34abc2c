#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace mensorix::fuzz {

// LLVMFuzzerInitialize, shared by every target, makes a headless
// QGuiApplication (fonts for drawing) and sets a small machine's memory limit, so
// that a header asking for a giant picture is refused instead of filling the
// fuzzer's memory.

// Opening gives a picture in RGB32 or the opening error naming the file.
void checkOpening(const std::function<QImage()>& open, const QString& name);

// The input as a file, for the readers that start from a path.
void writeInputFile(const QString& path, const uint8_t* data, size_t size);

// Bytes as the fuzzer gives them.
QByteArray bytesOf(const uint8_t* data, size_t size);

// A folder that lives as long as the process; every input reuses it.
const QTemporaryDir& scratchFolder();

// Ends the process with a report when an invariant is broken: libFuzzer then
// keeps the input as a crash.
[[noreturn]] void fail(const char* what, const QString& detail = {});

} // namespace mensorix::fuzz
