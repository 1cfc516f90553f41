#pragma once

#include "engine/core/Value.h"

#include <string>
#include <vector>

// Runs the game binary headless-style with the given arguments (no shell), returns its exit status.
int RunGame(const std::vector<std::string>& args);
// The same, with what the program writes to stderr saved in errorFile.
int RunGame(const std::vector<std::string>& args, const std::string& errorFile);
// The same, with standard output saved in outputFile too.
int RunGame(const std::vector<std::string>& args, const std::string& errorFile,
            const std::string& outputFile);
// A fresh empty folder under the test temporary folder.
std::string FreshFolder(const std::string& name);
bool ReadReport(const std::string& file, eng::Value& out);
std::string ReadWhole(const std::string& file);
bool WriteWhole(const std::string& file, const std::string& text);
