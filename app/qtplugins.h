#pragma once

// Whether Qt has a platform plugin, asked before Qt would abort for lack of
// one.

#include <string>

// Whether a platform plugin for `key` ("xcb", "wayland", "offscreen", ...)
// lies where Qt looks for one: QT_QPA_PLATFORM_PLUGIN_PATH and the
// "platforms" folder of each library path (Qt's own, QT_PLUGIN_PATH). Reads
// each plugin's metadata, as Qt does, without loading it.
bool QtHasPlatformPlugin(const std::string& key);
