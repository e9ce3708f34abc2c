#pragma once

#include <QKeyEvent>

namespace mensorix {

// Ctrl or Meta with a key is a shortcut (Ctrl+V pastes), which the key filters
// of number fields let through although some platforms give it the letter as
// text. AltGr, which types characters such as '@' on German keyboards, arrives
// as Ctrl+Alt on Windows: it is no shortcut.
inline bool isShortcutKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers();
    return (held & (Qt::ControlModifier | Qt::MetaModifier)) && !(held & Qt::AltModifier);
}

} // namespace mensorix
