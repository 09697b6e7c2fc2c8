#!/usr/bin/env bash
# Whole-program figures: how long pelmo takes from its start to its window on the screen,
# and how much memory it holds once started, beside the same figures for a bare Qt 6
# Widgets window (a QMainWindow with a menu bar), built here against the same Qt.
#
# Method. A small Xlib program of ours selects SubstructureNotify on the root window of a
# private Xvfb, takes the time, forks and execs the program, and waits for the MapNotify
# of the first top-level window that is not override-redirect: the moment the window is
# on the screen. Being told by the X server, rather than polling for the window, costs
# nothing and adds no delay of its own. It then lets the program settle for SETTLE_MS,
# reads VmRSS from /proc/PID/status and ends the program with SIGTERM. Each program runs
# RUNS times, the two alternating, after one warm-up run each; the table shows medians.
#
# Usage: scripts/measure-startup.sh [path/to/pelmo]   (default build/pelmo; RUNS=9 SETTLE_MS=1000)
set -euo pipefail
cd "$(dirname "$0")/.."

pelmo=$(realpath "${1:-build/pelmo}")
runs=${RUNS:-9}
settle_ms=${SETTLE_MS:-1000}
[ -x "$pelmo" ] || { echo "no executable at $pelmo: run make build first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/mapwait.c" <<'EOF'
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long rss_kb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    fclose(f);
    return kb;
}

/* mapwait SETTLE_MS PROGRAM [ARGS...]: prints "milliseconds-to-map rss-kB". */
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display) { fprintf(stderr, "mapwait: no display\n"); return 2; }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  /* no orphan if we give up */
        execv(argv[2], argv + 2);
        _exit(127);
    }
    alarm(60);
    XEvent event;
    do XNextEvent(display, &event);
    while (event.type != MapNotify || event.xmap.override_redirect);
    const double mapped = now_ms() - start;

    usleep((useconds_t)atoi(argv[1]) * 1000);
    const long kb = rss_kb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    printf("%.1f %ld\n", mapped, kb);
    return kb < 0;
}
EOF

cat >"$work/bare.cpp" <<'EOF'
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* first = window.menuBar()->addMenu(QStringLiteral("メニュー"));
    first->addAction(QStringLiteral("盤面をコピー"));
    first->addAction(QStringLiteral("盤面をペースト"));
    window.menuBar()->addMenu(QStringLiteral("設定"))->addAction(QStringLiteral("色"))->setCheckable(true);
    window.setFixedSize(288, 307);
    window.show();
    return app.exec();
}
EOF

cc -O2 -o "$work/mapwait" "$work/mapwait.c" -lX11
# shellcheck disable=SC2046
g++ -O2 -fPIC -std=c++20 -o "$work/bare" "$work/bare.cpp" $(pkg-config --cflags --libs Qt6Widgets)
# A copy in a directory of its own, so that its pelmo.ini stays out of the way.
mkdir "$work/pelmo" && cp "$pelmo" "$work/pelmo/pelmo"

mkfifo "$work/displayfd"
exec 3<>"$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 15 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$work/runtime"

measure() {  # program -> "ms kB"; every start is a first start
  rm -f "$work/pelmo/pelmo.ini"
  "$work/mapwait" "$settle_ms" "$1"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure "$work/pelmo/pelmo" >/dev/null
measure "$work/bare" >/dev/null
: >"$work/pelmo.txt"
: >"$work/bare.txt"
for ((i = 0; i < runs; i++)); do
  measure "$work/pelmo/pelmo" >>"$work/pelmo.txt"
  measure "$work/bare" >>"$work/bare.txt"
done

printf '%-22s %26s %22s\n' "program ($runs runs)" "start to window (ms)" "resident memory (MB)"
for name in pelmo bare; do
  ms=$(cut -d' ' -f1 "$work/$name.txt" | median)
  mb=$(cut -d' ' -f2 "$work/$name.txt" | median | awk '{ printf "%.1f", $1 / 1024 }')
  label=$([ "$name" = pelmo ] && echo "pelmo" || echo "bare Qt 6 window")
  printf '%-22s %26s %22s\n' "$label" "$ms" "$mb"
done
