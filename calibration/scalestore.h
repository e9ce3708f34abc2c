#pragma once

namespace mensorix {

class Session;

// A scale stored or removed reaches the scale file at once, merged under its
// lock with what other windows wrote since, so that a crash loses none. The
// library then starts from what the file holds (other windows' scales
// included), so that exit applies only its later changes. Nothing happens when
// the scale file is to be left alone. Throws FileError; the changes then wait
// for exit.
void keepScaleLibrary(Session& session);

} // namespace mensorix
