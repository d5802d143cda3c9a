/*
 * Builds a popup with two buttons, each of which hides the popup and then calls its command
 * directly on an object the caller passed in.
 */
#include "PrintToolWindow.h"

#include "CaptureCommands.h"
#include "ImageButton.h"
#include "LessonPdfCommand.h"

PrintToolWindow::PrintToolWindow(ImageButton *anchor, QWidget *parent, CaptureCommands &capture,
                                 LessonPdfCommand &lessonPdf)
    : ToolWindow(SkinImage(":/icons/Background/POP_BK_PRINT.png"), anchor, parent, tr("Print"))
{
    auto *print = new ImageButton("ICON_PRINT_SUB", this, QPoint(4, 18));
    print->describe(tr("Print the picture shown"));
    auto *pdf = new ImageButton("ICON_PDF_SUB", this, QPoint(64, 18));
    pdf->describe(tr("Make a PDF of the lesson: today's snapshots, or in Photograph mode the "
                     "pictures of the open folder"));
    // The window goes first: the print dialog and the notice open over the main window.
    connect(print, &ImageButton::clicked, this, [this, &capture] {
        hide();
        capture.print();
    });
    // The lambda holds a reference, not a copy, so lessonPdf must outlive this window; as context
    // object, the window ends the connection when it is destroyed.
    connect(pdf, &ImageButton::clicked, this, [this, &lessonPdf] {
        hide();
        lessonPdf.make();
    });
}
