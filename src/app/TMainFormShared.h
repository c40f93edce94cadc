#pragma once
// What the window's own source files share.
#include "app/ShellRules.h"

class QColor;
class QWidget;

namespace vellamora {

// The smallest window size, refused from the first appearance on.
constexpr int kMinWidth = shell::kMinimumSize.width();
constexpr int kMinHeight = shell::kMinimumSize.height();

// The colour column of each page, in page order (the last is the Opzioni page).
inline const char *const kSectionColours[] = { "shotcolor", "yearcolor", "monthcolor", "weekcolor",
    "todaycolor", "contactcolor", "notescolor", "todocolor", "usercolor" };

// A field's background and text colours, given to the edit field inside it too.
void paintFieldColours(QWidget &field, const QColor &base, const QColor &text);

} // namespace vellamora
