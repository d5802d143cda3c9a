#pragma once

#include "ToolWindow.h"

#include <QStringList>

class QLabel;

// Tells the user what went wrong, what was kept and what was repaired: a
// skinned popup centred over its parent window. Notices that come while one
// shows wait their turn; OK brings the next.
class NoticeWindow : public ToolWindow
{
    Q_OBJECT
public:
    explicit NoticeWindow(QWidget *parent);

    // The text shown now, and how many notices wait behind it.
    QString shownText() const;
    int waiting() const { return queue.size(); }

public slots:
    void tell(const QString &title, const QString &text);

private slots:
    void next();

private:
    struct Notice
    {
        QString title;
        QString text;
    };
    void centreOverParent();
    void fitText();

    SkinImage picture;
    QLabel *textLabel;
    ImageButton *okButton;
    QList<Notice> queue;
};
