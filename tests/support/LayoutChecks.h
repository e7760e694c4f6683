#pragma once

// What can go wrong in a window's layout, checked against its layout table and the controls
// built from it: a control missing or in the wrong container, a control reaching out of its
// container, two controls overlapping where the table keeps them apart, and a caption that
// does not fit its control at the font the control uses.

#include "widgets/core/Twips.h"
#include "widgets/Layout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRect>
#include <QStyle>
#include <QWidget>

#include <span>

namespace layoutcheck {

template <class Ui> QRect TableRect(const widgets::Control<Ui>& c) {
    return QRect(c.left, c.top, c.width, c.height);
}

// The text a control shows, without the mnemonic's "&".
inline QString ShownText(const QWidget* w) {
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (const auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    else if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    return text.remove(u'&');
}

// Pixels the caption needs beside what the style itself draws.
inline int NeededWidth(const QWidget* w, const QString& text) {
    const QFontMetrics fm(w->font());
    const int advance = fm.horizontalAdvance(text);
    const QStyle* st = w->style();
    if (qobject_cast<const QCheckBox*>(w))
        return advance + st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
               st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    if (qobject_cast<const QRadioButton*>(w))
        return advance + st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
               st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
    if (qobject_cast<const QAbstractButton*>(w))
        return advance + 2 * st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) / 2;
    if (qobject_cast<const QGroupBox*>(w))
        return advance + 8; // the caption sits inset on the frame's top edge
    return advance;
}

// Whether the caption fits: on one line across the control, or, for a label that wraps, in
// as many lines as its height holds.
inline bool CaptionFits(const QWidget* w, const QString& text) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (label && label->wordWrap()) {
        const QRect needed = QFontMetrics(w->font()).boundingRect(
            QRect(0, 0, w->width(), 1 << 20), Qt::TextWordWrap | int(label->alignment()), text);
        return needed.width() <= w->width() && needed.height() <= w->height();
    }
    return NeededWidth(w, text) <= w->width();
}

// Every problem found, one line each; empty when the layout holds together. Controls named in
// `overflowing` are allowed a caption wider than themselves (the design's own, where it shows
// only part of it).
template <class Ui>
QStringList Problems(QWidget* window, std::span<const widgets::Control<Ui>> table,
                     QSize clientTwips, const QStringList& overflowing = {}) {
    QStringList out;
    for (const widgets::Control<Ui>& c : table) {
        const QString name = QString::fromLatin1(c.name);
        const widgets::Control<Ui>* container = widgets::ContainerRow(table, c);
        if (c.parent && !container) {
            out << name + QStringLiteral(": its container is not in the table");
            continue;
        }
        const QString parent =
            container ? QString::fromLatin1(container->name) : window->objectName();
        QWidget* w = window->findChild<QWidget*>(name);
        if (!w || !w->parentWidget() || w->parentWidget()->objectName() != parent) {
            out << name + QStringLiteral(": not built inside ") + parent;
            continue;
        }
        if (w->geometry() != widgets::TwipsRect(c.left, c.top, c.width, c.height))
            out << name + QStringLiteral(": not where the table puts it");
        const QRect inside = container ? QRect(QPoint(0, 0), TableRect(*container).size())
                                       : QRect(QPoint(0, 0), clientTwips);
        if (!inside.contains(TableRect(c)))
            out << name + QStringLiteral(": reaches out of ") + parent;
        const QString text = ShownText(w);
        if (!text.isEmpty() && !overflowing.contains(name) && !CaptionFits(w, text))
            out << name + QStringLiteral(": caption \"") + text +
                       QStringLiteral("\" does not fit at ") + w->font().family() + u' ' +
                       QString::number(w->font().pointSizeF());
    }
    for (qsizetype i = 0; i < qsizetype(table.size()); ++i) {
        for (qsizetype j = i + 1; j < qsizetype(table.size()); ++j) {
            const widgets::Control<Ui>& a = table[i];
            const widgets::Control<Ui>& b = table[j];
            if (a.parent != b.parent || TableRect(a).intersects(TableRect(b)))
                continue;
            const QWidget* wa = window->findChild<QWidget*>(QString::fromLatin1(a.name));
            const QWidget* wb = window->findChild<QWidget*>(QString::fromLatin1(b.name));
            if (wa && wb && wa->geometry().intersects(wb->geometry()))
                out << QString::fromLatin1(a.name) + QStringLiteral(" overlaps ") +
                           QString::fromLatin1(b.name);
        }
    }
    return out;
}

} // namespace layoutcheck
