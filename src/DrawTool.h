#pragma once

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
