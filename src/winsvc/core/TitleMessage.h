#pragma once

#include "platform/WindowSystem.h"

#include <QString>

namespace winsvc {

// Puts (put = true) or removes the message on h's title (or its titled, visible parent's).
// style nonzero: "hh:mm am/pm"; 0: "It's " + timePhrase (the phrase the main window shows).
// While a window carries the message, its title as it was before is kept, and removal gives it
// back byte for byte; where its program has retitled it meanwhile, removal takes off only our
// marker. Answers the window whose title it looked at (h or that parent), 0 when there was none
// to look at (no such window, no title).
platform::WindowHandle PutTitleMessage(platform::WindowHandle h, bool put, int style,
                                       const QString& timePhrase = QString());
// The first top-level window whose title contains text, without regard to case; 0 if none.
platform::WindowHandle FindWindowByTitle(const QString& text);
// The first top-level window whose title carries our marker; 0 if none.
platform::WindowHandle FindMarkedWindow();

} // namespace winsvc
