#pragma once

// The start-up every program that shows the views goes through (the
// application and the view tests alike), so that both draw the same:
// the application's identity, the controls style and the display font.

#include <QString>

class QQmlEngine;

namespace viewstartup {

// Organisation and application names, which also key the settings store,
// the version, the desktop id and window icon, and the language of the texts.
void setIdentity();

// The controls style and the display font made the application default.
// Returns the family of the default font as it was before, which the views
// know as systemFontFamily. Call once, before the first view is loaded.
QString prepareLook();

// The image providers the views ask for by URL (image://rounded/...).
void addImageProviders(QQmlEngine &engine);

} // namespace viewstartup
