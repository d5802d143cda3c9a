#pragma once

#include <QLineEdit>

// A read-only field showing a folder path: a path longer than the field is
// shortened in the middle, so that both its start (which disk) and its end
// (which folder) show; the whole path is the field's text and its tooltip.
class PathField : public QLineEdit
{
    Q_OBJECT
public:
    explicit PathField(QWidget *parent);

    // What the field shows of its text.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;
};
