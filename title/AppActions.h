#pragma once

#include <string>

// What the title asks of the phone: keep the screen on, open a web page, end the application.
void KeepScreenOn();
void OpenURL(const std::string& url);
void QuitApplication();
