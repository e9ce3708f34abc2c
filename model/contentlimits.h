#pragma once

#include <QtGlobal>

namespace mensorix {

// What one file from outside (a ROI set, a GeoJSON file, a measurement or
// recovery file) may make, so that a small hostile file cannot ask for
// gigabytes: a point costs about a kilobyte once it is a row of the table and
// of its undo history, and a long text costs time at every redraw. Every
// reader refuses a file beyond these before it changes anything.
namespace limits {

// Points in all and per measurement, curves counted after flattening.
inline constexpr qsizetype kPointsInAll = 1'000'000;
inline constexpr qsizetype kPointsPerMeasurement = 100'000;
// Characters of one text (a label, a name, a cell), and of all texts together:
// a point selection names each of its points with the same text. The window
// takes no longer text either, so that every file it writes reads back.
inline constexpr qsizetype kTextCharacters = 65'536;
inline constexpr qsizetype kTextCharactersInAll = 4 * 1024 * 1024;
// Entries of a ZIP archive as its central directory counts them; one a
// measurement at the most.
inline constexpr qsizetype kZipEntries = kPointsInAll;
// The real length a reference brought by a file may state: with table points
// at most a million pixels apart, every length and area stays finite.
inline constexpr double kLargestReferenceLength = 1e100;

} // namespace limits

} // namespace mensorix
