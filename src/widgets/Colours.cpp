/*
 * Builds palettes from the colour constants, puts them on widgets, and measures the contrast
 * between two colours. The setters start from ClassicPalette(), so roles they do not name keep
 * fixed values. UseClassicPalette() passes over children that already hold a palette, so colours
 * given to them earlier survive. The contrast functions touch no widget.
 */
#include "widgets/Colours.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

// Undoes the sRGB curve for one channel in 0..1, as luminance must be summed from linear light:
// 128/255 = 0.502 gives about 0.216.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

QPalette ClassicPalette() {
    const QColor grey = FromBgr(kLightGrey);
    const QColor dark = FromBgr(kDarkGrey);
    const QColor blue = FromBgr(kBlue);
    const QColor white = FromBgr(kWhite);
    const QColor black = FromBgr(kBlack);

    QPalette p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = g == QPalette::Disabled;
        p.setColor(g, QPalette::Window, grey);
        p.setColor(g, QPalette::WindowText, off ? dark : black);
        p.setColor(g, QPalette::Base, white);
        p.setColor(g, QPalette::AlternateBase, grey);
        p.setColor(g, QPalette::Text, off ? dark : black);
        p.setColor(g, QPalette::PlaceholderText, dark);
        p.setColor(g, QPalette::Button, grey);
        p.setColor(g, QPalette::ButtonText, off ? dark : black);
        p.setColor(g, QPalette::BrightText, white);
        p.setColor(g, QPalette::Light, white);
        p.setColor(g, QPalette::Midlight, grey);
        p.setColor(g, QPalette::Mid, dark);
        p.setColor(g, QPalette::Dark, dark);
        p.setColor(g, QPalette::Shadow, black);
        p.setColor(g, QPalette::Highlight, off ? dark : blue);
        p.setColor(g, QPalette::HighlightedText, white);
        p.setColor(g, QPalette::Link, blue);
        p.setColor(g, QPalette::LinkVisited, dark);
        p.setColor(g, QPalette::ToolTipBase, white);
        p.setColor(g, QPalette::ToolTipText, black);
    }
    return p;
}

void UseClassicPalette(QWidget* window) {
    const QPalette classic = ClassicPalette();
    window->setPalette(classic);
    window->setAutoFillBackground(true);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // setPalette() sets this attribute, so a repeated call changes only children added since.
        if (!w->testAttribute(Qt::WA_SetPalette))
            w->setPalette(classic);
    }
}

void SetColours(QWidget* w, qint32 text, qint32 background) {
    QPalette p = ClassicPalette();
    // Without a colour group this sets all three, so disabled text gets this colour too.
    p.setColor(QPalette::WindowText, FromBgr(text));
    p.setColor(QPalette::Window, FromBgr(background));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetTextColour(QWidget* w, qint32 text) {
    // Roles already set on the widget win and the classic palette fills the rest, so a background
    // from SetColours() is kept.
    QPalette p = w->palette().resolve(ClassicPalette());
    p.setColor(QPalette::WindowText, FromBgr(text));
    w->setPalette(p);
}

double RelativeLuminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Larger over smaller, so argument order does not matter: kLightGrey (0.527) and kDarkGrey
    // (0.216) give 0.577 / 0.266, about 2.17.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace widgets
