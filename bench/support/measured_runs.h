#pragma once
// Timed runs of ours beside an outside tool doing the same work, for the ratios a benchmark
// prints after its rows.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zerrin::bench {

// What a run took on average and the size of the file it wrote.
struct Figures {
  double secondsPerRun = 0;
  std::uintmax_t fileBytes = 0;
};

// Runs a program found on the PATH with `args`, straight, without a shell; standard output goes
// to `output` (the null device when empty). True when it exited with status 0.
inline bool RunProgram(const std::vector<std::string>& args, const std::filesystem::path& output = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.empty() ? "/dev/null" : output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), ::environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Times `run` (which returns false when it failed) once per iteration into `figures`, and shows
// the size of the file the last run wrote as the row's file_bytes.
template <class Run>
void Measure(benchmark::State& state, Figures& figures, Run run) {
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!run()) {
      state.SkipWithError("run failed");
      return;
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  figures.secondsPerRun = total / static_cast<double>(state.iterations());
  if (figures.fileBytes) state.counters["file_bytes"] = static_cast<double>(figures.fileBytes);
}

// Times ImageMagick's convert making the looping GIF `out` of the bitmaps `prefix`*.bmp in name
// order, 50 hundredths of a second a frame, into `figures`. It runs the distribution's binary
// itself, not whatever a PATH entry puts in front of it, and no shell.
inline void MeasureConvert(benchmark::State& state, Figures& figures, const std::filesystem::path& prefix,
                           const std::filesystem::path& out) {
  const char* convert = std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
  std::vector<std::string> args = {convert, "-delay", "50", "-loop", "0"};
  std::vector<std::string> frames;
  for (const auto& entry : std::filesystem::directory_iterator(prefix.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix.filename().string()) && name.ends_with(".bmp")) frames.push_back(entry.path().string());
  }
  std::sort(frames.begin(), frames.end());
  args.insert(args.end(), frames.begin(), frames.end());
  args.push_back(out.string());
  Measure(state, figures, [&] {
    if (!RunProgram(args)) return false;
    figures.fileBytes = std::filesystem::file_size(out);
    return true;
  });
}

}  // namespace zerrin::bench
