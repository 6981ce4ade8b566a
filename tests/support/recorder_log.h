// Reading the recorder's log (tests/support/recorder.cpp): one record per run of the
// recorder, in the order the runs wrote them.
#pragma once
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zarvo::recorder {

struct Record {
  std::string module;   // the exe's file name as the system reports it
  std::string cmdline;  // GetCommandLineA()
  std::string args;     // WinMain's lpCmdLine
  std::string cwd;      // the current directory it started in
  int show = -1;        // STARTUPINFO.wShowWindow, -1 without STARTF_USESHOWWINDOW
  int ncmdshow = -1;    // WinMain's nCmdShow
  unsigned long pid = 0;
};

// Parses the log's bytes; an incomplete last line (still being written) is left out.
inline std::vector<Record> parse(const std::string& bytes) {
  std::vector<Record> records;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    Record r;
    std::string line = bytes.substr(start, end - start);
    size_t from = 0;
    while (from <= line.size()) {
      size_t tab = line.find('\t', from);
      std::string field = line.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
      size_t equals = field.find('=');
      std::string key = field.substr(0, equals);
      std::string value = equals == std::string::npos ? std::string() : field.substr(equals + 1);
      if (key == "module") r.module = value;
      else if (key == "cmdline") r.cmdline = value;
      else if (key == "args") r.args = value;
      else if (key == "cwd") r.cwd = value;
      else if (key == "show") r.show = std::atoi(value.c_str());
      else if (key == "ncmdshow") r.ncmdshow = std::atoi(value.c_str());
      else if (key == "pid") r.pid = std::strtoul(value.c_str(), nullptr, 10);
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    records.push_back(r);
  }
  return records;
}

inline std::vector<Record> read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return parse(bytes.str());
}

// Waits until the log holds at least `count` records (the recorder runs on its own, after
// the launch has returned), then gives them all; fewer when `timeout` passes first.
inline std::vector<Record> waitFor(const std::string& path, size_t count,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<Record> records = read(path);
  while (records.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    records = read(path);
  }
  return records;
}

}  // namespace zarvo::recorder
