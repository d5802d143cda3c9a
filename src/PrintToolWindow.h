#pragma once

#include "ToolWindow.h"

class CaptureCommands;
class LessonPdfCommand;

// Opened by holding the print button: print the picture shown, or make a PDF
// of the lesson.
class PrintToolWindow : public ToolWindow
{
    Q_OBJECT
public:
    PrintToolWindow(ImageButton *anchor, QWidget *parent, CaptureCommands &capture,
                    LessonPdfCommand &lessonPdf);
};
