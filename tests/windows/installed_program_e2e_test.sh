#!/usr/bin/env bash
# The Windows program as an operator gets it, end to end under Wine: the installer
# runs silently into a fresh prefix, the installed tally_server.exe starts on an
# Xvfb of the test's own, and the Linux tally_light_sim plays the lights over
# 127.0.0.1:5123. A click on a card must reach its light as "state" preview, a
# right click on another as "state" live; a preview shortcut pressed while
# another Windows program has the focus must reach its light through the
# low-level keyboard hook (a key pressed in an X client that is not Wine's does
# not: Wine never sees it); the working view is written in Korean and in English
# to the artifacts folder; the window's close button ends the program in one
# run, Ctrl-C in the other. At the end the uninstaller runs silently and must
# leave the operator's data.
#
# Wine has no DNS-SD calls, which the program's mDNS host needs before the
# program lets the operator act: the test puts a stand-in dnsapi.dll with them in
# the prefix, for tally_server.exe alone.
#
#   installed_program_e2e_test.sh <setup.exe> <stand-in dnsapi.dll> <tally_light_sim> <seed_shortcuts> <artifacts> <wine64> <wineserver>
set -euo pipefail

setup=$1 dns_sd=$2 sim=$3 seed=$4 artifacts=$5 wine=$6 wineserver=$7
here=$(cd "$(dirname "$0")" && pwd)

for file in "$setup" "$dns_sd" "$sim" "$seed" "$wine" "$wineserver"; do
  if [ ! -f "$file" ]; then
    echo "$(basename "$0"): $file is missing (the ci preset builds tally_light_sim and seed_shortcuts;" \
      "scripts/install_packages.sh installs wine64)" >&2
    exit 1
  fi
done

# shellcheck source=tests/support/linux/private_network.sh
source "$here/../support/linux/private_network.sh"
# shellcheck source=tests/support/linux/e2e_steps.sh
source "$here/../support/linux/e2e_steps.sh"
enter_private_network_namespace "$@"
# The program serves only while the machine has a network: Wine reports this
# namespace's link to it as the machine's interface.
add_private_link 198.18.15.1/24

mkdir -p "$artifacts"
start_work "windows_e2e.$TALLY_PRIVATE_NAMESPACE"
stop_prefix() {
  WINEPREFIX=$prefix timeout 30 "$wineserver" -k >/dev/null 2>&1 || true
  stop_work
}
trap stop_prefix EXIT

on_failure() {
  [ -z "${screen_file:-}" ] || python3 "$here/../window_e2e/screen.py" png "$screen_file" \
    "$artifacts/wine_window_failure.png"
}

mkdir -p "$work/fb"
start_xvfb "$work" -screen 0 1280x1000x24 -fbdir "$work/fb" || fail "Xvfb did not start"
screen_file="$work/fb/Xvfb_screen0"

# Wine also offers its programs the fonts of every folder that fontconfig names. Noto Color
# Emoji there is a colour bitmap font, which Qt's Windows font engine cannot take: it reads the
# answer of GetOutlineTextMetrics without checking that there was one, and a bitmap font has none,
# so the program died now and then painting the log's check mark, when the walk through the
# fallback fonts reached it. Windows has no such font: Wine is shown only DejaVu, beside its own.
mkdir -p "$work/fontconfig"
cat >"$work/fontconfig/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontconfig</cachedir>
</fontconfig>
EOF
export FONTCONFIG_FILE=$work/fontconfig/fonts.conf

# A prefix of the test's own, with nothing of the machine's user in it.
prefix=$work/prefix
# Qt on Windows writes its diagnostics to the debugger unless told otherwise.
export WINEPREFIX=$prefix WINEDEBUG=-all HOME=$work/home \
  WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" QT_FORCE_STDERR_LOGGING=1
mkdir -p "$HOME"
timed() { # timed <seconds> <what> <command...>: the command within the time, or the test fails
  local limit=$1 what=$2
  shift 2
  timeout --kill-after=5 "$limit" "$@" </dev/null >>"$work/wine.log" 2>&1 || fail "$what"
}
timed 240 "Wine could not make its prefix" "$wine" wineboot --init
timed 60 "Wine's server did not settle after making the prefix" "$wineserver" -w

# Wine has no font with Hangul; on Windows the program uses Malgun Gothic.
cp /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "$prefix/drive_c/windows/Fonts/" ||
  fail "no Noto CJK font (scripts/install_packages.sh installs fonts-noto-cjk)"

cp "$dns_sd" "$prefix/drive_c/windows/system32/dnsapi.dll"
timed 30 "the stand-in dnsapi.dll could not be chosen for tally_server.exe" "$wine" reg add \
  'HKCU\Software\Wine\AppDefaults\tally_server.exe\DllOverrides' /v dnsapi /d native /f

started=$SECONDS
timed 120 "the installer did not finish" "$wine" "$setup" /S
timed 60 "Wine's server did not settle after the install" "$wineserver" -w
echo "silent install took $((SECONDS - started)) s"

program_dir="$prefix/drive_c/Program Files/Ordelle/tally_server"
[ -f "$program_dir/tally_server.exe" ] || fail "the installer put no tally_server.exe in Program Files"
[ -f "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/tally_server.lnk" ] ||
  fail "the installer made no Start-menu entry"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\tally_server'
timed 30 "the installer registered no uninstaller in Add/Remove Programs" \
  "$wine" reg query "$uninstall_key" /v UninstallString

# Where the program keeps its boxes: its cache folder, as Qt names it on Windows.
local_app_data=$(timeout 30 "$wine" cmd /c 'echo %LOCALAPPDATA%' </dev/null 2>/dev/null | tr -d '\r')
boxes="$(timeout 30 "$wine" winepath -u "$local_app_data" 2>/dev/null)/ordelle/tally_server/cache"

# Stored by an earlier run: CAM1 goes on preview with left Ctrl+1.
ctrl_left=$((0x200000100))
"$seed" "$boxes" "{\"CAM1\":{\"previews\":[[$ctrl_left,49]],\"live\":[$ctrl_left,48]}}" "$ctrl_left,48" ||
  fail "the shortcuts could not be stored"

preview_colour=FFEB3B
live_colour=4CAF50
black=000000
count_cards() { [ "$(python3 "$here/../window_e2e/screen.py" cards "$screen_file" "$1" | wc -l)" -eq "$2" ]; }
first_card() { python3 "$here/../window_e2e/screen.py" cards "$screen_file" "$1" | sed -n 1p; }
listening() { ss -Hltn 'sport = :5123' | grep -q .; }

# run_language <language> <how it ends: close|ctrl-c>
run_language() {
  local language=$1 ending=$2 log="$work/server_$1.log" lights="$work/lights_$1.log"
  timed 30 "the language could not be set" \
    "$wine" reg add 'HKCU\Software\ordelle\tally_server' /v locale /d "$language" /f

  local started=$SECONDS
  "$wine" "C:\\Program Files\\Ordelle\\tally_server\\tally_server.exe" </dev/null >"$log" 2>&1 &
  local server=$!
  pids+=("$server")
  wait_for 60 xdo search --onlyvisible --class 'tally_server' >/dev/null || fail "no window ($language)"
  echo "window shown $((SECONDS - started)) s after start under Wine ($language)"
  local window
  window=$(xdo search --onlyvisible --class 'tally_server' | sed -n 1p)
  xdo windowmove "$window" 0 0 windowsize "$window" 1280 1000
  wait_for 90 listening || fail "the program did not start listening ($language)"
  echo "listening $((SECONDS - started)) s after start under Wine ($language)"

  "$sim" --host 127.0.0.1 --id CAM --count 4 >"$lights" 2>&1 &
  pids+=($!)
  wait_for 60 count_cards "$black" 4 || fail "four cards did not come ($language)"
  wait_for 30 bash -c "[ \$(grep -c ' nickname ' '$lights') -eq 4 ]" ||
    fail "the four lights were not answered ($language)"
  echo "resident memory under Wine with the window and 4 lights ($language):" \
    "$(grep VmRSS "/proc/$server/status" | tr -s ' \t' ' ')"

  local x y
  read -r x y <<<"$(first_card "$black")"
  xdo mousemove --sync "$x" "$y" click 1
  wait_for 20 grep -q ' state preview$' "$lights" || fail "a click sent no state preview ($language)"
  wait_for 20 count_cards "$preview_colour" 1 || fail "no card on preview ($language)"
  read -r x y <<<"$(first_card "$black")"
  xdo mousemove --sync "$x" "$y" click 3
  wait_for 20 grep -q ' state live$' "$lights" || fail "a right click sent no state live ($language)"
  xdo mousemove --sync 1270 990
  wait_for 20 count_cards "$live_colour" 1 || fail "no card live ($language)"
  echo "a click put a light on preview, a right click another live ($language)"
  python3 "$here/../window_e2e/screen.py" png "$screen_file" "$artifacts/wine_window_$language.png"
  echo "screenshot: $artifacts/wine_window_$language.png"

  if [ "$ending" = close ]; then
    # Alt+F4 is Windows' own close of the focused window.
    xdo windowfocus --sync "$window"
    xdo key alt+F4
  else
    kill -INT "$server"
  fi
  local status=0
  timeout 30 tail --pid="$server" -f /dev/null || fail "the program did not end after $ending ($language)"
  wait "$server" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with $status after $ending ($language)"
  echo "ended cleanly after $ending ($language)"
}

# The low-level keyboard hook while another program has the focus. Wine calls
# the hook for every key that its X11 driver reads, whichever of its windows
# has the focus (here Wine's notepad).
hook_case() {
  local log="$work/server_hook.log" light="$work/light_hook.log"
  "$wine" "C:\\Program Files\\Ordelle\\tally_server\\tally_server.exe" </dev/null >"$log" 2>&1 &
  local server=$!
  pids+=("$server")
  wait_for 90 listening || fail "the program did not start listening (hook)"
  "$sim" --host 127.0.0.1 --id CAM1 --duration 120 >"$light" 2>&1 &
  pids+=($!)
  wait_for 30 grep -q "^CAM1 nickname" "$light" || fail "the light did not hand-shake (hook)"
  # An X client that is not Wine's: Wine sees nothing of its keys, so no hook of
  # a Windows program hears them (on Windows every key passes the hook).
  xterm -title "xterm-$$" >"$work/xterm.log" 2>&1 &
  local xterm=$!
  pids+=("$xterm")
  focus_window "xterm-$$" >/dev/null || fail "xterm did not map its window"
  xdo key --clearmodifiers ctrl+1
  sleep 3
  if grep -q "^CAM1 state" "$light"; then
    fail "a key pressed in xterm reached the hook: Wine now sees the keys of every X client"
  fi
  echo "a key pressed in xterm did not reach the hook: Wine sees only its own windows' keys"
  "$wine" notepad </dev/null >"$work/notepad.log" 2>&1 &
  local notepad=$!
  pids+=("$notepad")
  focus_window "Notepad" >/dev/null || fail "notepad did not map its window"
  press_until ctrl+1 "^CAM1 state .*preview" "$light" ||
    fail "the preview shortcut pressed in notepad did not reach the light"
  echo "a preview shortcut pressed while notepad had the focus reached the light"
  kill -INT "$server"
  timeout 30 tail --pid="$server" -f /dev/null || fail "the program did not end after Ctrl-C (hook)"
  kill "$notepad" "$xterm"
}

run_language ko close
run_language en ctrl-c
hook_case

# The uninstaller removes the program and its entries, and leaves what the
# operator made: the boxes and the settings.
timed 120 "the uninstaller did not finish" "$wine" "C:\\Program Files\\Ordelle\\tally_server\\uninstall.exe" /S
timed 60 "Wine's server did not settle after the uninstall" "$wineserver" -w
wait_for 30 test ! -e "$program_dir/tally_server.exe" || fail "the uninstaller left tally_server.exe"
if timeout 30 "$wine" reg query "$uninstall_key" </dev/null >/dev/null 2>&1; then
  fail "the uninstaller left its entry in Add/Remove Programs"
fi
[ -n "$(find "$boxes" -name "*.hive" -size +0 -print -quit)" ] ||
  fail "the uninstaller removed the operator's boxes"
timed 30 "the uninstaller removed the operator's settings" \
  "$wine" reg query 'HKCU\Software\ordelle\tally_server' /v locale
echo "uninstalled; the boxes and settings stayed"
