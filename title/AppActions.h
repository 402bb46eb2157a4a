#pragma once

#include <string>

// What the title asks of the phone: open a web page, end the application.
void OpenURL(const std::string& url);
void QuitApplication();
