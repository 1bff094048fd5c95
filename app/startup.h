#pragma once

#include <functional>

class ContentManager;
class PropertiesManager;
class QObject;
class QQmlApplicationEngine;

namespace Startup {

inline constexpr char MainDocument[] = "qrc:/main";

// Any command-line argument starts the idle service mode.
bool isServiceMode(int argc);

// A login counts as stored when the token is set and a driver or customer id is.
bool hasStoredLogin();

// Rewrites the program's version into the settings file.
void writeVersion();

// Loads the main document and hands its main window and mainData to `cm`.
// Returns null, after logging why, when either is missing.
PropertiesManager *loadFrontEnd(QQmlApplicationEngine &engine, ContentManager &cm);

// Without a stored login the front end opens on the login page; with one the
// login check is started and chooses the first page itself.
void chooseFirstPage(PropertiesManager &properties, const std::function<void()> &startLoginCheck);

// The program's entry: returns the event loop's status.
int run(int argc, char **argv);

} // namespace Startup
