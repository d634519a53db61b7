// The desktop's keyboard, as far as the key handlers depend on it.
#pragma once

namespace dw {

// Asks the X server to send no release while a held key auto-repeats: the
// key is then one press, repeated, and one release when it goes up, as six-key
// chords need. Without this the desktop sends a release before every repeat,
// and the toolkit can tell it from a real release only while the repeat's
// press has already arrived, which a busy machine does not guarantee. False
// when the desktop is not X or its keyboard extension cannot do it.
bool UseDetectableAutoRepeat();

}  // namespace dw
