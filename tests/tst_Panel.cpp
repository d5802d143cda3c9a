/*
 * Builds panels of titled button groups and checks where the grid puts them, how a click on a
 * title folds its group, and how the background is put together. Pictures of one plain colour are
 * registered before the first test, so that sizes and slices are known. A group has no object of
 * its own here: it is the run of buttons from one title to the next, or to the last widget. The
 * tests find titles by grid row, so the rows they name follow from the number of buttons added
 * before.
 */
#include "ImageButton.h"
#include "Panel.h"
#include "SkinFixture.h"
#include "TestHome.h"

#include <QGridLayout>
#include <QTest>

namespace {
// An item's place in the grid, as one value that QCOMPARE can compare and print.
struct Cell
{
    int row, column, rowSpan, columnSpan;
    bool operator==(const Cell &o) const
    {
        return row == o.row && column == o.column && rowSpan == o.rowSpan &&
               columnSpan == o.columnSpan;
    }
};
} // namespace

namespace QTest {
// QtTest calls this to print both cells when a comparison fails. It frees the text with delete[],
// so the result must come from qstrdup.
template <> char *toString(const Cell &c)
{
    return qstrdup(QString("(%1, %2) span %3x%4")
                       .arg(c.row)
                       .arg(c.column)
                       .arg(c.rowSpan)
                       .arg(c.columnSpan)
                       .toLatin1());
}
} // namespace QTest

class tst_Panel : public QObject
{
    Q_OBJECT
    TestHome home;
    // A member, so that it lasts as long as the tests that use its pictures.
    SkinFixture skin;

    static QGridLayout *gridOf(Panel &panel) { return qobject_cast<QGridLayout *>(panel.layout()); }
    static Cell cellOf(Panel &panel, QLayoutItem *item)
    {
        // Starts from zeros because getItemPosition leaves them alone for an item that is not in
        // the grid. Such an item gives a span of 0 x 0, which equals no real cell.
        Cell cell{};
        gridOf(panel)->getItemPosition(gridOf(panel)->indexOf(item), &cell.row, &cell.column,
                                       &cell.rowSpan, &cell.columnSpan);
        return cell;
    }
    static Cell cellOf(Panel &panel, QWidget *widget)
    {
        // Goes through the layout item, since the stretch has no widget and needs the other
        // overload.
        return cellOf(panel, gridOf(panel)->itemAt(gridOf(panel)->indexOf(widget)));
    }
    static ImageButton *titleAt(Panel &panel, int row)
    {
        // The row must hold a widget in column 0. A title spans both columns, so it is found
        // there.
        return qobject_cast<ImageButton *>(gridOf(panel)->itemAtPosition(row, 0)->widget());
    }
    static QList<ImageButton *> addButtons(Panel &panel, int count)
    {
        QList<ImageButton *> buttons;
        for (int i = 0; i < count; ++i) {
            // Made without naming a parent: adding a button makes the panel its parent, and so its
            // owner.
            buttons << new ImageButton("KIT_TEST_TOOL", QString("tool %1").arg(i), QPoint());
            panel.addButton(buttons.last());
        }
        return buttons;
    }
    static void settle(Panel &panel)
    {
        // Does the layout at once and handles waiting events, so that the positions read next are
        // the new ones. Without it a y() after a click could still be the old one.
        panel.layout()->activate();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        skin.add("Normal/KIT_TEST_TOOL.png", SkinFixture::solid(60, 48, qRgb(70, 70, 70)));
        skin.add("Normal/TOOL_TITLE_OPEN.png", SkinFixture::solid(120, 20, qRgb(10, 90, 10)));
        skin.add("Normal/TOOL_TITLE_CLOSE.png", SkinFixture::solid(120, 20, qRgb(90, 10, 10)));
        // Three colours tell the slices apart, and heights of 10, 1 and 10 give the numbers used
        // in the background test.
        skin.add("Background_Sub/ICON_BK_TOP.png", SkinFixture::solid(135, 10, qRgb(200, 0, 0)));
        skin.add("Background_Sub/ICON_BK_MID.png", SkinFixture::solid(135, 1, qRgb(0, 200, 0)));
        skin.add("Background_Sub/ICON_BK_BOT.png", SkinFixture::solid(135, 10, qRgb(0, 0, 200)));
        QVERIFY(skin.registerMissing());
    }

    void buttonsFillTwoColumnsAndTitlesStartNewRows()
    {
        Panel panel;
        QCOMPARE(panel.width(), 135);
        panel.addGroup("View");
        const auto view = addButtons(panel, 5);
        panel.addGroup("Mask");
        const auto mask = addButtons(panel, 1);
        panel.addStretch();

        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(cellOf(panel, titleAt(panel, 0)), (Cell{0, 0, 1, 2}));
        // Five buttons leave the cell (3, 1) empty. The next title does not fill it but starts row
        // 4.
        const QList<Cell> expected = {
            {1, 0, 1, 1}, {1, 1, 1, 1}, {2, 0, 1, 1}, {2, 1, 1, 1}, {3, 0, 1, 1}};
        for (int i = 0; i < view.size(); ++i)
            QCOMPARE(cellOf(panel, view[i]), expected[i]);
        QCOMPARE(titleAt(panel, 4)->text(), QString("Mask"));
        QCOMPARE(cellOf(panel, titleAt(panel, 4)), (Cell{4, 0, 1, 2}));
        QCOMPARE(cellOf(panel, mask[0]), (Cell{5, 0, 1, 1}));
        QLayoutItem *stretch = gridOf(panel)->itemAtPosition(6, 0);
        QVERIFY(stretch && stretch->spacerItem());
        QCOMPARE(cellOf(panel, stretch), (Cell{6, 0, 1, 2}));
        // The tall hint lets the stretch take up spare height, which keeps the rows above it
        // together at the top.
        QCOMPARE(stretch->sizeHint(), QSize(0, 10000));
        QCOMPARE(view[0]->parentWidget(), &panel);
        QCOMPARE(gridOf(panel)->contentsMargins(), QMargins(0, 5, 4, 5));
    }

    void titleFoldsAndUnfoldsItsGroup()
    {
        Panel panel;
        panel.addGroup("View");
        const auto view = addButtons(panel, 3);
        panel.addGroup("Adjust");
        const auto adjust = addButtons(panel, 2);
        panel.addStretch();
        panel.showAllGroups();
        panel.resize(135, 600);
        panel.show();
        settle(panel);
        ImageButton *viewTitle = titleAt(panel, 0);
        // Three buttons take rows 1 and 2, so the second title is in row 3.
        ImageButton *adjustTitle = titleAt(panel, 3);
        const int adjustTop = adjustTitle->y();

        viewTitle->click();
        settle(panel);
        // isHidden() asks about the button itself, while isVisible() would also depend on the
        // panel being shown.
        for (auto *button : view)
            QVERIFY(button->isHidden());
        QCOMPARE(viewTitle->imageName(), QString("TOOL_TITLE_CLOSE"));
        QVERIFY(adjustTitle->y() < adjustTop); // the hidden rows take no room
        for (auto *button : adjust)
            QVERIFY(!button->isHidden());

        viewTitle->click();
        settle(panel);
        for (auto *button : view)
            QVERIFY(!button->isHidden());
        QCOMPARE(viewTitle->imageName(), QString("TOOL_TITLE_OPEN"));
        QCOMPARE(adjustTitle->y(), adjustTop);

        // The last group runs to the last widget.
        adjustTitle->click();
        QVERIFY(adjust[0]->isHidden() && adjust[1]->isHidden());
        QCOMPARE(adjustTitle->imageName(), QString("TOOL_TITLE_CLOSE"));

        // showAllGroups undoes the user's folding.
        viewTitle->click();
        panel.showAllGroups();
        for (auto *button : view + adjust)
            QVERIFY(!button->isHidden());
        QCOMPARE(viewTitle->imageName(), QString("TOOL_TITLE_OPEN"));
        QCOMPARE(adjustTitle->imageName(), QString("TOOL_TITLE_OPEN"));
    }

    void disabledButtonsStayHidden()
    {
        Panel panel;
        panel.addGroup("Camera");
        const auto camera = addButtons(panel, 2);
        panel.addGroup("Mixed");
        const auto mixed = addButtons(panel, 2);
        // Disabled before showAllGroups(), which must open the groups without showing these
        // buttons.
        for (auto *button : camera)
            button->setEnabled(false);
        mixed[1]->setEnabled(false);
        panel.showAllGroups();
        panel.show();
        QVERIFY(camera[0]->isHidden() && camera[1]->isHidden());
        QVERIFY(!mixed[0]->isHidden() && mixed[1]->isHidden());

        ImageButton *cameraTitle = titleAt(panel, 0);
        cameraTitle->click();
        QCOMPARE(cameraTitle->imageName(), QString("TOOL_TITLE_CLOSE"));
        QVERIFY(camera[0]->isHidden() && camera[1]->isHidden());
        // A second click would normally unfold, but no button here may be shown, so the title
        // stays closed.
        cameraTitle->click();
        QCOMPARE(cameraTitle->imageName(), QString("TOOL_TITLE_CLOSE"));
        QVERIFY(camera[0]->isHidden() && camera[1]->isHidden());

        // Only the enabled member flips; it decides the title.
        ImageButton *mixedTitle = titleAt(panel, 2);
        mixedTitle->click();
        QVERIFY(mixed[0]->isHidden() && mixed[1]->isHidden());
        QCOMPARE(mixedTitle->imageName(), QString("TOOL_TITLE_CLOSE"));
        mixedTitle->click();
        QVERIFY(!mixed[0]->isHidden() && mixed[1]->isHidden());
        QCOMPARE(mixedTitle->imageName(), QString("TOOL_TITLE_OPEN"));
    }

    void backgroundIsDrawnFromThreeSlices()
    {
        const QImage top(":/icons/Background_Sub/ICON_BK_TOP.png");
        const QImage mid(":/icons/Background_Sub/ICON_BK_MID.png");
        const QImage bottom(":/icons/Background_Sub/ICON_BK_BOT.png");
        // The numbers 580, 10 and 590 below hold only if the loaded end pieces are 10 pixels high
        // each.
        QCOMPARE(600 - top.height() - bottom.height(), 580);
        Panel panel;
        panel.resize(135, 600);
        const QImage shot = panel.grab().toImage();
        QCOMPARE(mismatches(shot, top, {0, 0}), 0);
        // The middle piece is stretched over y = 10 to 589, and the bottom one follows from 590 to
        // 599.
        QCOMPARE(mismatches(shot, mid.scaled(135, 580), {0, 10}), 0);
        QCOMPARE(mismatches(shot, bottom, {0, 590}), 0);
    }
};

QTEST_MAIN(tst_Panel)
#include "tst_Panel.moc"
