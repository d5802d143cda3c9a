/*
 * Builds a dark palette from a few shared colours and installs it, with the Fusion style, for the
 * whole application. palette makes a new one at each call, so painting code can also take a single
 * colour from it, as SideBySide does for its frame.
 */
#include "SkinPalette.h"

#include <QApplication>
#include <QStyleFactory>
#include <QToolTip>

// Taken from the skin's plates: the popup face, the panel's darker ground and
// a button's face.
QPalette SkinPalette::palette()
{
    const QColor window(0x2a, 0x2a, 0x2a);
    const QColor field(0x1e, 0x1e, 0x1e);
    const QColor face(0x3a, 0x3a, 0x3a);
    const QColor text(0xf0, 0xf0, 0xf0);
    // The pressed button's blue, a shade deeper so that white reads on it.
    const QColor accent(0x26, 0x70, 0xc0);
    const QColor dimmed(0x80, 0x80, 0x80);

    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, field);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x5b, 0x9f, 0xe4));
    p.setColor(QPalette::LinkVisited, QColor(0x9b, 0x8f, 0xe4));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    // The bevel shades keep their order around the face: its level 58 gives about 81 for Light and
    // 48 for Mid, with Dark at 30.
    p.setColor(QPalette::Light, face.lighter(140));
    p.setColor(QPalette::Midlight, face.lighter(120));
    p.setColor(QPalette::Mid, face.darker(120));
    p.setColor(QPalette::Dark, field);
    p.setColor(QPalette::Shadow, Qt::black);
    // Must follow the calls above: setColor without a group sets every group and would overwrite
    // these disabled colours.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dimmed);
    // A selection in a disabled widget loses the accent, so it does not look active.
    p.setColor(QPalette::Disabled, QPalette::Highlight, face);
    return p;
}

void SkinPalette::apply()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(palette());
    // Tooltips have a palette of their own, which the application's does not replace.
    QToolTip::setPalette(palette());
}
