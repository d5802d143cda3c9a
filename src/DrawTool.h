#pragma once

#include <QPoint>

class QPainter;

// What the mouse does on a canvas; the values are stored and compared as numbers.
enum DrawTool
{
    TOOL_HAND = 0,
    TOOL_FREEHAND = 1,
    TOOL_LINE = 2,
    TOOL_ARROW = 3,
    TOOL_RECTANGLE = 4,
    TOOL_CIRCLE = 5,
    TOOL_TRIANGLE = 6,
    TOOL_ERASE = 7,
    TOOL_CLIP = 8,
    TOOL_TEXT = 9,
};

// What a tool does with the mouse.
enum class ToolAction
{
    None,   // every number that is not a tool
    Pan,    // the picture follows the pointer
    Clip,   // a selection is stretched, and copied on release
    Text,   // a release opens a text box, or commits the open one
    Stroke, // a line from the last point to the pointer; the next starts there
    Shape,  // a shape from the press to the pointer, redrawn at each step
    Erase   // a square around the pointer is cleared
};

// Draws a stroke or shape from p0 to p1 in picture space.
using ShapePainter = void (*)(QPainter &painter, QPoint p0, QPoint p1);

struct DrawToolInfo
{
    ToolAction action;
    ShapePainter paint; // for strokes and shapes, else null
};

// The behaviour of a tool number.
const DrawToolInfo &drawToolInfo(int tool);
