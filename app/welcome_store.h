// Where the shell keeps that the welcome card was dismissed, so that it
// shows once: on the desktop the user's settings file (formats/settings.h),
// in the browser the page's localStorage, which the page reads itself and
// hands to the program at start (vexo_welcome, app/web_page_gl.cpp).
//
// Usage: lecture.welcomed = rememberWelcomed; at a desktop start,
// welcomeShown(start, welcomedBefore()) (overlay/welcome_card.h).
#pragma once

// Whether the settings say the card was dismissed before (the desktop; the
// browser's page answers this itself and this gives false). A missing or
// unreadable file: not yet.
bool welcomedBefore();
// Keeps that the card was dismissed: the desktop writes the settings file
// (a failure is said once on standard error and changes nothing else); the
// browser tells the page, which writes localStorage.
void rememberWelcomed();
