#pragma once

#include <QtGlobal>

// What the about box says about the product and its maker. Whoever ships the
// product supplies these; each text passes through translation in the about
// box's context, so a catalogue can give a country its own address or line.
namespace ProductInfo {

constexpr double Version = 3.01;

constexpr const char *RightsNotice =
    QT_TRANSLATE_NOOP("AboutToolWindow", "Copyright (C) Corvane. All rights reserved.");
constexpr const char *WebsiteText = QT_TRANSLATE_NOOP("AboutToolWindow", "www.corvane.example");
constexpr const char *WebsiteTarget =
    QT_TRANSLATE_NOOP("AboutToolWindow", "https://www.corvane.example/");
constexpr const char *EmailText = QT_TRANSLATE_NOOP("AboutToolWindow", "support@corvane.example");
constexpr const char *EmailTarget =
    QT_TRANSLATE_NOOP("AboutToolWindow", "mailto:support@corvane.example");
constexpr const char *TelephoneLine = QT_TRANSLATE_NOOP("AboutToolWindow", "Tel : +1 555 0100");

} // namespace ProductInfo
