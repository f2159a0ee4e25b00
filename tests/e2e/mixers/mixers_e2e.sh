#!/usr/bin/env bash
# The vision mixers end to end: the real tally_server, simulated lights over TCP and scripted
# mixers, in a private network namespace. Each light follows one kind of mixer input (TSL 3.1 over
# UDP, TSL 5.0 over UDP with a UTF-16 label, TSL 5.0 over TCP with stuffed DLE bytes, vMix over
# its TCP API on two inputs at once, OBS over WebSocket with a password kept in the system's
# credential store) and must hear the "state" the mixer gives it. Then the
# mixers misbehave: garbage, truncated and oversized packets, a sender that is not the mixer, a
# flood of changes, a vMix that drops its clients and comes back. The server must refuse each
# with a warning, stay up, and follow the next good change.
#
#   mixers_e2e.sh TALLY_SERVER TALLY_LIGHT_SIM SEED_FOLLOWED_INPUTS SEED_MIXER_PASSWORD
set -euo pipefail

server_bin=$1
sim_bin=$2
seed=$3
seed_password=$4
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/support/linux/private_network.sh
source "$here/../../support/linux/private_network.sh"
# shellcheck source=tests/support/linux/e2e_steps.sh
source "$here/../../support/linux/e2e_steps.sh"
enter_private_network_namespace "$@"
add_private_link 198.18.15.1/24
start_work "mixers_e2e.$TALLY_PRIVATE_NAMESPACE"

export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_CONFIG_HOME/ordelle"
cat >"$XDG_CONFIG_HOME/ordelle/tally_server.conf" <<'CONF'
[General]
locale=en
max_connection=20

[mixers]
1\id=tsl31
1\kind=tsl3.1-udp
1\host=127.0.0.1
1\port=18901
2\id=tsl5udp
2\kind=tsl5-udp
2\host=127.0.0.1
2\port=18902
3\id=tsl5tcp
3\kind=tsl5-tcp
3\host=127.0.0.1
3\port=18903
4\id=vmix
4\kind=vmix
4\host=127.0.0.1
4\port=18904
5\id=obs
5\kind=obs
5\host=127.0.0.1
5\port=18905
6\id=obs-wrong
6\kind=obs
6\host=127.0.0.1
6\port=18906
size=6
CONF
# Light L4 is one camera on two vMix inputs (a picture in picture).
"$seed" "$XDG_CACHE_HOME/ordelle/tally_server" L1 tsl31 1 L2 tsl5udp 0/2 L3 tsl5tcp 0/3 \
  L4 vmix 4 L4 vmix 5 L5 obs "Cam 2" || fail "the followed inputs could not be seeded"

# A session bus of the test's own with a keyring on it, unlocked, as on an operator's desktop:
# the OBS passwords live there, never in the settings file.
export XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/data"
read -r DBUS_SESSION_BUS_ADDRESS bus <<<"$(dbus-daemon --session --fork --print-address=1 \
  --print-pid=1 | paste -s -d ' ')"
export DBUS_SESSION_BUS_ADDRESS
pids+=("$bus")
printf 'keyring' | gnome-keyring-daemon --foreground --unlock --components=secrets \
  >"$work/keyring.log" 2>&1 &
pids+=("$!")
wait_for 20 env ASAN_OPTIONS=detect_leaks=0 "$seed_password" obs "tally pw" ||
  fail "the OBS password could not be kept in the keyring"
ASAN_OPTIONS=detect_leaks=0 "$seed_password" obs-wrong "not the password" ||
  fail "the second OBS password could not be kept in the keyring"
grep -q "tally pw" "$XDG_CONFIG_HOME/ordelle/tally_server.conf" &&
  fail "a password reached the settings file"

# OBS in studio mode: Cam 2 is hidden in the program scene (Wide) and shown in the preview (Close).
mkfifo "$work/obs.in"
/usr/bin/python3 "$here/obs_peer.py" --port 18905 --password "tally pw" --studio \
  <"$work/obs.in" >"$work/obs.log" 2>&1 &
pids+=("$!")
exec 8>"$work/obs.in"
obs() { echo "$*" >&8; }
mkfifo "$work/obs_wrong.in"
/usr/bin/python3 "$here/obs_peer.py" --port 18906 --password "the right one" \
  <"$work/obs_wrong.in" >"$work/obs_wrong.log" 2>&1 &
pids+=("$!")
exec 9>"$work/obs_wrong.in"

tsl() { python3 "$here/tsl_mixer.py" "$@" >>"$work/tsl.log" 2>&1; }

mkfifo "$work/vmix.in"
python3 "$here/vmix_peer.py" 127.0.0.1 18904 --inputs "Cam 1|Cam 2|Cam 3|Cam 4|Cam 5" \
  <"$work/vmix.in" >"$work/vmix.log" 2>&1 &
pids+=("$!")
exec 7>"$work/vmix.in"
vmix() { echo "$*" >&7; }

QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$server_bin" >"$work/server.log" 2>&1 &
server=$!
pids+=("$server")
wait_for 60 bash -c "ss -Hltn 'sport = :5123' | grep -q ." || fail "the server did not listen"
"$sim_bin" --host 127.0.0.1 --id L --count 5 >"$work/lights.log" 2>&1 &
pids+=("$!")
wait_for 30 bash -c "[ \$(grep -c ' nickname ' '$work/lights.log') -ge 5 ]" ||
  fail "the five lights were not answered"

# hears <light> <state> [after line]: the light's newest state line, after the given line of the
# lights' log, is that state.
hears() {
  local last
  last=$(tail -n "+${3:-1}" "$work/lights.log" | grep "^$1 state " | tail -n 1)
  [ "$last" = "$1 state $2" ]
}
expect_state() {
  wait_for 20 hears "$@" || fail "$1 did not hear state $2 (after line ${3:-1})"
}
mark() { wc -l <"$work/lights.log"; }
# warned <text>: the server wrote a warning that holds the text.
warned() { grep -qF -- "$1" "$work/server.log"; }

# The four protocols, each driving its light.
tsl --version 3.1 --transport udp --to 127.0.0.1:18901 send --index 1 --live --label "Cam 1"
expect_state L1 live
tsl --version 5.0 --transport udp --to 127.0.0.1:18902 --unicode send --index 2 --preview \
  --label "카메라 2"
expect_state L2 preview
# U+00FE in UTF-16LE is the bytes FE 00: the TCP form must stuff the FE.
tsl --version 5.0 --transport tcp --to 127.0.0.1:18903 --unicode send --index 3 --live \
  --label "Cam þ3"
expect_state L3 live
vmix "tally 00012"
expect_state L4 live
vmix "tally 00020"
expect_state L4 preview
vmix "tally 00000"
expect_state L4 inactive
expect_state L5 preview
obs program Close
expect_state L5 live
obs 'show Wide "Cam 2"'
obs program Wide
obs preview Close
wait_for 20 grep -q "ok preview" "$work/obs.log" || fail "OBS did not take the commands"
expect_state L5 live
obs 'hide Wide "Cam 2"'
expect_state L5 preview
echo "every protocol drove its light"

# OBS with a password other than the one kept: refused, and said so.
wait_for 20 grep -q refused "$work/obs_wrong.log" || fail "the wrong password was not refused"
wait_for 20 warned "OBS refused the password" || fail "no warning said the password was refused"
! grep -q -e "tally pw" -e "not the password" "$work/server.log" || fail "a password reached the log"

# Garbage, truncated and oversized packets: each refused with a warning, the next change followed.
for transport in "3.1 udp 18901" "5.0 udp 18902" "5.0 tcp 18903"; do
  read -r version kind port <<<"$transport"
  for fault in garbage truncated oversized; do
    tsl --version "$version" --transport "$kind" --to "127.0.0.1:$port" "$fault"
  done
done
vmix garbage
vmix oversized
obs garbage
from=$(mark)
tsl --version 3.1 --transport udp --to 127.0.0.1:18901 send --index 1 --preview --label "Cam 1"
expect_state L1 preview "$from"
tsl --version 5.0 --transport tcp --to 127.0.0.1:18903 send --index 3 --off --label "Cam 3"
expect_state L3 inactive "$from"
vmix "tally 00100"
vmix "tally 00010"
expect_state L4 live "$from"
obs program Close
expect_state L5 live "$from"
kill -0 "$server" || fail "the server did not survive the faulty mixers"
for warning in "Refused a TSL 3.1" "Refused a TSL 5.0" "Refused a TSL message longer than" \
  "Dropped a TSL 5.0 packet" "The mixer sent a line the server does not know" \
  "more than the server reads" "OBS sent a message that cannot be read"; do
  warned "$warning" || fail "no warning said: $warning"
done
echo "garbage, truncated and oversized packets were survived"

# A sender that is not the mixer changes nothing.
from=$(mark)
tsl --version 3.1 --transport udp --from 198.18.15.1 --to 198.18.15.1:18901 send --index 1 \
  --live --label "Intruder"
tsl --version 3.1 --transport udp --to 127.0.0.1:18901 send --index 1 --off --label "Cam 1"
expect_state L1 inactive "$from"
! tail -n "+$from" "$work/lights.log" | grep -q "^L1 state live" ||
  fail "a stranger's TSL packet put L1 live"
warned "198.18.15.1" || fail "no warning named the stranger"

# A flood of changes, then the one that counts.
tsl --version 5.0 --transport udp --to 127.0.0.1:18902 flood --count 3000
from=$(mark)
tsl --version 5.0 --transport udp --to 127.0.0.1:18902 send --index 2 --live --label "Cam 2"
expect_state L2 live "$from"
kill -0 "$server" || fail "the server did not survive the flood"
echo "a flood of 3000 changes was survived"

# vMix drops its clients: the server reaches it again by itself and follows it.
vmix drop
sleep 0.5
from=$(mark)
vmix "tally 00002"
expect_state L4 preview "$from"
echo "vMix was followed again after it dropped the server"

# So is OBS, after it cut the connection without a word.
obs drop
sleep 0.5
from=$(mark)
obs program Wide
expect_state L5 preview "$from"
echo "OBS was followed again after it dropped the server"

echo "mixers_e2e passed"
