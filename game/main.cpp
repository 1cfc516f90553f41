/*
 * Hands the command line to the engine and returns its result.
 */
#include "engine/platform/App.h"

int main(int argc, char** argv) { return eng::App::Run(argc, argv); }
