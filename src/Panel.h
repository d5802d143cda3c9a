#pragma once

#include "SkinImage.h"

#include <QList>
#include <QWidget>

class QGridLayout;

// The side panel: groups of tool buttons, two per row, each under a title bar
// that folds the group away or opens it again. Drawn from three slices.
class Panel : public QWidget
{
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr);

    void addGroup(const QString &title);
    void addButton(QWidget *widget);
    void addStretch();
    // Every enabled widget shown, every disabled one hidden, all groups open.
    void showAllGroups();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void toggleGroup();

private:
    SkinImage topImage;
    SkinImage midImage;
    SkinImage bottomImage;
    SkinImage midScaled;
    QGridLayout *grid;
    int row = 0;
    int column = 0;
    QList<QWidget *> widgets; // titles and buttons in the order added; not owned
    QList<int> titleIndexes;
};
