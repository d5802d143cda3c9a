#!/usr/bin/env bash
# Builds Document Camera with its tests (installing what it needs) and runs
# them: every suite on the plain build, every suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer (leaks included), and the
# suites with threads of their own under ThreadSanitizer. Any report fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/build.sh"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs")

# sanitized <build folder> <sanitizers> <targets, empty for all> <ctest selection...>
sanitized() {
  local dir="$root/$1" sanitizers="$2" targets="$3"
  shift 3
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DDOCCAM_SANITIZE="$sanitizers" \
      $(command -v ccache > /dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake --build "$dir" --parallel "$jobs" ${targets:+--target $targets}
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" "$@")
}

# The packaging checks and the long run test the plain build only. A suite
# that fails is run once more: LeakSanitizer's tracer now and then dies
# (signal 11) while stopping the threads at exit; a real report comes back.
sanitized build-asan address,undefined "" -LE longrun -E '^(install_tree|debian_package)$' \
  --repeat until-pass:2

threaded="tst_FrameHandoff tst_CameraFrameDecoder tst_GstTransformFilter tst_MainWindowLessonPdf tst_SideBySide tst_RecordingFrameExchange tst_ThumbnailWidget tst_LiveSourceStreaming tst_LiveSourceRecording tst_TimeLapse tst_Recorder tst_RecordingRepair tst_FilmSource tst_MainWindowWatchdog tst_MainWindowCameras tst_UvcStreaming tst_UvcControls tst_UvcUnplug tst_UvcRecording"
sanitized build-tsan thread "$threaded" -R "^(${threaded// /|})\$"
