// The test classes of the main window, each run by the one test program.
#pragma once

int RunDrawingTests(int argc, char** argv);
int RunMainWindowTests(int argc, char** argv);
int RunHostTests(int argc, char** argv);
