#pragma once

// The texts of a window as the screen shows them. Each text is drawn once as it is and once
// blanked; the pixels that differ are the text's own, and the blanked picture gives what is
// behind each of them. So the contrast measured is that of the pixels, whatever palette,
// style sheet or style painted them.

#include "widgets/Colours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QWidget>

#include <functional>

namespace pixels {

struct TextSample {
    QString name; // the widget's objectName, with the item's row (and column) for items
    QString text; // what it says
    QWidget* widget = nullptr;
    QRect bounds;        // of the text's pixels, in the window's coordinates (null: none drawn)
    double contrast = 1; // the highest contrast of a text pixel with the pixel behind it
    bool enabled = true;
};

inline QImage Render(QWidget* window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Compares `shown` and `blank` inside `area` (window coordinates).
inline void Measure(const QImage& shown, const QImage& blank, const QRect& area, TextSample& s) {
    const QRect r = area.intersected(shown.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = blank.pixel(x, y);
            if (a == b)
                continue;
            s.bounds |= QRect(x, y, 1, 1);
            s.contrast = qMax(s.contrast, widgets::ContrastRatio(QColor(a), QColor(b)));
        }
    }
}

// Blanks of at least the text's width: where a frame leaves a gap for its caption, the gap
// stays, and only the caption's own pixels change.
inline QString Blank(const QString& text, const QFontMetrics& fm) {
    QString blank;
    while (fm.horizontalAdvance(blank) < fm.horizontalAdvance(text))
        blank += u' ';
    return blank;
}

// Where a frame draws its caption.
inline QRect CaptionRect(QGroupBox* g) {
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
}

// Every text shown in `window` (shown, with its controls laid out).
inline QList<TextSample> SampleTexts(QWidget* window) {
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus(); // a focus frame drawn around a text is no part of it
    QList<TextSample> out;
    const QImage shown = Render(window);
    const auto sample = [&](QWidget* w, const QString& name, const QString& text, const QRect& area,
                            const std::function<void(const QString&)>& set) {
        TextSample s;
        s.name = name;
        s.text = text;
        s.widget = w;
        s.enabled = w->isEnabled();
        {
            const QSignalBlocker block(w);
            set(Blank(text, w->fontMetrics()));
        }
        const QImage blank = Render(window);
        {
            const QSignalBlocker block(w);
            set(text);
        }
        Measure(shown, blank, area, s);
        out << s;
    };
    const auto areaOf = [window](QWidget* w, QRect r) {
        return QRect(w->mapTo(window, r.topLeft()), r.size());
    };

    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QRect area = areaOf(w, w->rect());
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            sample(w, w->objectName(), l->text(), area, [l](const QString& t) { l->setText(t); });
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            sample(w, w->objectName(), b->text(), area, [b](const QString& t) { b->setText(t); });
        } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
            // Only the frame's own caption: its children's texts are sampled on their own.
            sample(w, w->objectName(), g->title(), areaOf(w, CaptionRect(g)),
                   [g](const QString& t) { g->setTitle(t); });
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty()) {
            sample(w, w->objectName(), e->text(), area, [e](const QString& t) { e->setText(t); });
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int row = 0; row < list->count(); ++row) {
                QListWidgetItem* item = list->item(row);
                const QRect r = list->visualItemRect(item).intersected(list->viewport()->rect());
                if (item->text().isEmpty() || r.isEmpty())
                    continue;
                sample(w, QStringLiteral("%1[%2]").arg(w->objectName()).arg(row), item->text(),
                       areaOf(list->viewport(), r), [item](const QString& t) { item->setText(t); });
            }
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column) {
                    QTableWidgetItem* item = table->item(row, column);
                    if (!item || item->text().isEmpty())
                        continue;
                    const QRect r =
                        table->visualItemRect(item).intersected(table->viewport()->rect());
                    sample(w, QStringLiteral("%1[%2,%3]").arg(w->objectName()).arg(row).arg(column),
                           item->text(), areaOf(table->viewport(), r),
                           [item](const QString& t) { item->setText(t); });
                }
        }
    }
    return out;
}

// A dark palette as a desktop's dark theme gives it (qt6ct's "darker" scheme, roughly).
inline QPalette DarkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xff, 0xff, 0xff);
    const QColor disabled(0x80, 0x80, 0x80);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = g == QPalette::Disabled;
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, off ? disabled : text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Text, off ? disabled : text);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText, off ? disabled : text);
        p.setColor(g, QPalette::BrightText, Qt::red);
        p.setColor(g, QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(g, QPalette::Midlight, QColor(0x45, 0x45, 0x45));
        p.setColor(g, QPalette::Mid, QColor(0x25, 0x25, 0x25));
        p.setColor(g, QPalette::Dark, QColor(0x20, 0x20, 0x20));
        p.setColor(g, QPalette::Shadow, Qt::black);
        p.setColor(g, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        p.setColor(g, QPalette::HighlightedText, Qt::black);
        p.setColor(g, QPalette::ToolTipBase, window);
        p.setColor(g, QPalette::ToolTipText, text);
        p.setColor(g, QPalette::PlaceholderText, disabled);
        p.setColor(g, QPalette::Link, QColor(0x2a, 0x82, 0xda));
    }
    return p;
}

} // namespace pixels
