// HemlineRun: runs the real hemline program and reads back what it observably did (its exit status, its
// output and its trace), for the end-to-end tests.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace testing_support {

struct RunResult {
    int status = -1;
    std::string output; // standard output and standard error together
    std::vector<nlohmann::json> trace;
};

// One JSON value per line of the file; none when it does not exist.
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Runs a shell command to its end: its status (-1 when it did not exit) and its output.
inline RunResult RunShell(const std::string& command) {
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs `hemline MODE --trace TRACE ARGUMENTS` through the shell, with `environment` ("NAME='value'")
// put before it when given; the trace file is removed first, so what is read back is this run's. A run
// that has not ended after `timeoutSeconds` is killed (status -1 then, or timeout's 124).
inline RunResult RunHemlineAs(const std::string& mode, const std::filesystem::path& tracePath,
                              const std::string& arguments, const std::string& environment = "",
                              int timeoutSeconds = 0) {
    std::filesystem::remove(tracePath);
    const std::string limit =
        timeoutSeconds > 0 ? "timeout -s KILL " + std::to_string(timeoutSeconds) + " " : "";
    const std::string command = environment + " " + limit + std::string(HEMLINE_EXE) + " " + mode +
                                " --trace '" + tracePath.string() + "' " + arguments + " 2>&1";
    RunResult run = RunShell(command);
    run.trace = ReadJsonLines(tracePath);
    return run;
}

// Runs `hemline ARGUMENTS` through the shell as given, with no trace of its own; status and output only.
inline RunResult RunHemlineCommand(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " " + std::string(HEMLINE_EXE) + " " + arguments + " 2>&1";
    return RunShell(command);
}

// Runs `hemline --headless --trace TRACE ARGUMENTS`, as RunHemlineAs.
inline RunResult RunHemline(const std::filesystem::path& tracePath, const std::string& arguments,
                            const std::string& environment = "") {
    return RunHemlineAs("--headless", tracePath, arguments, environment);
}

} // namespace testing_support
