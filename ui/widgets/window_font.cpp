// The one font of the window and of everything it shows.
#include "window_font.h"

namespace ui {

QFont WindowFont() {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

} // namespace ui
