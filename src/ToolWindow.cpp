#include "ToolWindow.h"

#include "CaptionBaseline.h"
#include "ImageButton.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTextLayout>

namespace {
// Rows 0 to 17 of every popup picture; a dark line follows at row 18.
constexpr int TitleBandHeight = 18;
} // namespace

ToolWindow::ToolWindow(const SkinImage &background, ImageButton *anchor, QWidget *parent,
                       const QString &title)
    : FramelessWindow(background, true, parent),
      closeButton(new ImageButton("POPUP_CLOSE", this, QPoint(0, 0)))
{
    closeButton->describe(tr("Close"));
    connect(closeButton, &ImageButton::clicked, this, &ToolWindow::close);
    this->anchor = anchor;
    if (parent)
        parent->installEventFilter(this);
    placeBesideAnchor();
    titleLabel = new QLabel(this);
    titleLabel->setObjectName("toolWindowTitle");
    titleLabel->setStyleSheet("font-family: Arial; font-size: 14px; color: white;");
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    setTitle(title);
}

void ToolWindow::setTitle(const QString &title)
{
    titleLabel->setText(title);
    titleLabel->ensurePolished();
    // The label's line is as tall as the tallest font drawing it (a CJK
    // fallback font's line is taller than Arial's), so the text stands on
    // the label's foot: its height sets the baseline, which puts the glyphs
    // in the middle of the band, above its dark line.
    const QFont font = titleLabel->font();
    QTextLayout layout(title, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal baseline = CaptionBaseline::centred(font, title, TitleBandHeight);
    titleLabel->setGeometry(8, 2, titleLabel->sizeHint().width(),
                            qRound(baseline + line.descent()) - 2);
}

void ToolWindow::placeBesideAnchor()
{
    if (!anchor)
        return;
    // The screen that shows the anchor, not the primary one: a popup stays on
    // the monitor the user is working on.
    QScreen *screen = QGuiApplication::screenAt(anchor->mapToGlobal(anchor->rect().center()));
    if (!screen)
        screen = anchor->screen();
    const QRect available = screen->availableGeometry();
    // Three empty columns between the anchor and the window, tops level.
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() + 3, 0));
    // Lifted to stay above the bottom of that screen's available area; never
    // moved sideways.
    const int bottom = available.y() + available.height();
    if (at.y() + height() > bottom)
        at.setY(bottom - height());
    move(at);
}

bool ToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeBesideAnchor();
    return false;
}

void ToolWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        closeButton->click();
    else
        FramelessWindow::keyPressEvent(event);
}

void ToolWindow::resizeEvent(QResizeEvent *event)
{
    closeButton->move(width() - 18, 4);
    FramelessWindow::resizeEvent(event);
}

QButtonGroup *ToolWindow::addChoiceRow(const QStringList &pictures, const QStringList &names,
                                       QPoint first, int step)
{
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < pictures.size(); ++i) {
        auto *button = new ImageButton(pictures[i], this, first + QPoint(step * i, 0));
        button->describe(names.value(i));
        button->setCheckable(true);
        group->addButton(button, i);
    }
    return group;
}

QStringList ToolWindow::inRow(const QString &row, const QStringList &items)
{
    QStringList names;
    for (const QString &item : items)
        names << tr("%1: %2").arg(row, item);
    return names;
}
