# Sourced by the scripts that run the real tally_server: the server advertises itself over mDNS
# and listens on a fixed port of every address, so it runs in a private network namespace.

# Runs the calling script again, with its arguments, in a network namespace of its own, unless
# it already runs in the one it made. TALLY_PRIVATE_NAMESPACE then holds the outer script's PID,
# for names that must not clash with other runs.
enter_private_network_namespace() {
  if [ -n "${TALLY_PRIVATE_NAMESPACE:-}" ]; then
    # A namespace does not hide the machine's system bus: through it, an avahi-daemon of the
    # machine would advertise the server on the machine's own network. Without a bus the
    # server runs its own responder, inside the namespace.
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=/nonexistent/tally-no-system-bus"
    return
  fi
  export TALLY_PRIVATE_NAMESPACE=$$
  if [ "$(id -u)" -eq 0 ]; then
    exec unshare --net -- bash "$0" "$@"
  fi
  exec unshare --map-root-user --net -- bash "$0" "$@"
}

# The server serves only while the machine has a network: an interface that is up, not the
# loopback, with an IPv4 address. A veth pair whose two ends stay in the namespace is one, and
# what the server multicasts on it goes nowhere else.
#   add_private_link <address/prefix>
add_private_link() {
  ip link set lo up
  ip link add tally0 type veth peer name tally1
  ip addr add "$1" dev tally0
  ip link set tally1 up
  ip link set tally0 up
}
