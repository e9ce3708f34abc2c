#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace mensorix::fuzz {

// Once per process: a headless QGuiApplication (fonts for drawing) and a small
// machine's memory limit, so that a header asking for a giant picture is refused
// instead of filling the fuzzer's memory.
void initialise();

// Bytes as the fuzzer gives them.
QByteArray bytesOf(const uint8_t* data, size_t size);

// A folder that lives as long as the process; every input reuses it.
const QTemporaryDir& scratchFolder();

// Ends the process with a report when an invariant is broken: libFuzzer then
// keeps the input as a crash.
[[noreturn]] void fail(const char* what, const QString& detail = {});

} // namespace mensorix::fuzz
