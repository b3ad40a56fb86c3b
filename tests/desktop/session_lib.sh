# Functions for the logout scenarios: a real X session manager beside the
# program. Sourced by a scenario after lib.sh (pn_begin first).
#
# The program and the manager share HOME, the runtime folder and the ICE
# authority file: libICE finds the manager's key there, and a program that
# cannot read it never registers (silently).

pn_session_env() {
  # A manager finds the address of another (an earlier one) and refuses to run.
  unset SESSION_MANAGER
  mkdir -p "$PN_DIR/home"
  export HOME="$PN_DIR/home"
  export XDG_RUNTIME_DIR="$PN_DIR/runtime"
  export ICEAUTHORITY="$PN_DIR/runtime/ICEauthority"
}

# Starts xsm (x11-session-utils) with a startup list that only tells the
# scenario the manager's address; SESSION_MANAGER is then exported for the
# program, and xsm's id is in PN_XSM_PID.
PN_XSM_PID=""
pn_xsm_start() {
  pn_session_env
  rm -f "$HOME"/.XSM-* "$PN_DIR/sm.addr"
  printf '%s\n' "sh -c 'echo \"\$SESSION_MANAGER\" >\"$PN_DIR/sm.addr\"'" >"$HOME/.xsmstartup"
  xsm >>"$PN_DIR/xsm.log" 2>&1 &
  PN_XSM_PID=$!
  PN_PIDS+=("$PN_XSM_PID")
  for _ in $(seq 100); do
    [ -s "$PN_DIR/sm.addr" ] && break
    sleep 0.1
  done
  [ -s "$PN_DIR/sm.addr" ] || { pn_fail "xsm did not start its session"; exit 1; }
  SESSION_MANAGER=$(cat "$PN_DIR/sm.addr")
  export SESSION_MANAGER
  PN_XSM_MAIN=$(pn_wait_window 'xsm: Default') || { pn_fail "no xsm window"; exit 1; }
}

# Whether xsm's saved session NAME lists no client (a client with the
# restart hint "never" is left out of it).
pn_xsm_session_has_no_client() {
  local file="$HOME/.XSM-$1"
  [ -f "$file" ] && [ "$(sed -n 3p "$file")" = 0 ]
}

# The centre, in screen pixels, of the widget in ROW and COLUMN (both from 1)
# of an Athena window: its widgets are the children of the window's one
# form, and rows are told apart by their tops.
pn_xaw_cell() {
  local window=$1 row=$2 col=$3
  xwininfo -tree -id "$window" | awk '
    /^        0x/ {
      n = split($0, f, " ")
      for (i = 1; i <= n; i++) if (f[i] ~ /^\+-?[0-9]+\+-?[0-9]+$/ && f[i-1] ~ /x/) {
        split(f[i-1], s, /[x+]/); split(f[i], a, "+")
        print a[3], a[2], s[1], s[2]
      }
    }' | sort -n -k1,1 -k2,2 | awk -v row="$row" -v col="$col" '
    $1 != top { r++; c = 0; top = $1 }
    { c++ }
    r == row && c == col { printf "%d %d\n", $2 + $3 / 2, $1 + $4 / 2; exit }'
}

# Presses (down, a moment, up: Athena's buttons need both) the widget in
# ROW and COLUMN of WINDOW, raised first so that nothing covers it.
pn_xaw_press() {
  local window=$1 x y
  xdotool windowraise "$window"
  read -r x y <<<"$(pn_xaw_cell "$@")"
  [ -n "$x" ] || { pn_fail "no widget at row $2, column $3"; return 1; }
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

# pn_xsm_ask checkpoint|shutdown none|errors|any NAME: opens xsm's own
# checkpoint or shut-down window (the latter through the Shutdown menu's
# "With Checkpoint"), names the session to save (a new name: xsm asks before
# it overwrites one), picks the interaction style and presses its first
# button.
pn_xsm_ask() {
  local kind=$1 style=$2 name=$3 title col x y
  case $style in none) col=2 ;; errors) col=3 ;; any) col=4 ;; esac
  if [ "$kind" = checkpoint ]; then
    title=Checkpoint
    pn_xaw_press "$PN_XSM_MAIN" 2 1
  else
    title=Shutdown
    xdotool windowraise "$PN_XSM_MAIN"
    read -r x y <<<"$(pn_xaw_cell "$PN_XSM_MAIN" 2 2)"
    # The menu opens below the button; its first item is "With Checkpoint".
    xdotool mousemove "$x" "$y" mousedown 1
    sleep 0.3
    xdotool mousemove "$x" $((y + 28))
    sleep 0.2
    xdotool mouseup 1
  fi
  local dialog
  dialog=$(pn_wait_window "$title") || { pn_fail "xsm's $title window did not open"; return 1; }
  # xsm saves nothing, and ignores the button, without a session name.
  pn_xaw_press "$dialog" 1 2
  xdotool type "$name"
  # The window opens with "Any" chosen; pressing a chosen style unchooses
  # it, and xsm crashes on a request without one.
  if [ "$style" != any ]; then pn_xaw_press "$dialog" 3 "$col"; fi
  pn_xaw_press "$dialog" 4 1
}

# pn_xsm_saved NAME SINCE: waits up to 5 s for xsm to write the session
# file of NAME after the time SINCE (from `date +%s.%N`): the save is complete.
pn_xsm_saved() {
  local file="$HOME/.XSM-$1" since=$2
  for _ in $(seq 50); do
    if [ -f "$file" ] && [ "$(stat -c %.9Y "$file")" \> "$since" ]; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Starts Xfce's session manager (xfce4-session, on a message bus of its own
# through dbus-run-session) with a private configuration whose failsafe
# session is xfwm4 alone, which takes over from openbox; nothing of the
# system's autostart list. SESSION_MANAGER and DBUS_SESSION_BUS_ADDRESS are
# then exported; the session manager's id is in PN_XFSM_PID.
PN_XFSM_PID=""
pn_xfce_start() {
  pn_session_env
  local config="$PN_DIR/xfce-config"
  local channel="$config/xfce4/xfconf/xfce-perchannel-xml"
  mkdir -p "$channel" "$config/autostart" "$PN_DIR/xfce-system"
  rm -f "$PN_DIR/sm.addr" "$PN_DIR/bus.addr" "$PN_DIR/xfsm.pid"
  # The failsafe session each time, not the one the last logout saved.
  mv "$HOME/.cache/sessions" "$PN_DIR/sessions.$(date +%s%N)" 2>/dev/null || true
  cat >"$channel/xfce4-session.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-session" version="1.0">
  <property name="general" type="empty">
    <property name="FailsafeSessionName" type="string" value="Failsafe"/>
    <property name="SaveOnExit" type="bool" value="false"/>
    <property name="PromptOnLogout" type="bool" value="false"/>
    <property name="StartAssistiveTechnologies" type="bool" value="false"/>
  </property>
  <property name="compat" type="empty">
    <property name="LaunchGNOME" type="bool" value="false"/>
    <property name="LaunchKDE" type="bool" value="false"/>
  </property>
  <property name="startup" type="empty">
    <property name="ssh-agent" type="empty">
      <property name="enabled" type="bool" value="false"/>
    </property>
    <property name="gpg-agent" type="empty">
      <property name="enabled" type="bool" value="false"/>
    </property>
  </property>
  <property name="sessions" type="empty">
    <property name="Failsafe" type="empty">
      <property name="IsFailsafe" type="bool" value="true"/>
      <property name="Count" type="int" value="1"/>
      <property name="Client0_Command" type="array">
        <value type="string" value="xfwm4"/>
        <value type="string" value="--replace"/>
      </property>
      <property name="Client0_Priority" type="int" value="15"/>
      <property name="Client0_PerScreen" type="bool" value="false"/>
    </property>
  </property>
</channel>
XML
  # What the session starts tells the scenario the manager's address.
  cat >"$config/autostart/pn-address.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=address
Exec=sh -c 'echo "\$SESSION_MANAGER" >"$PN_DIR/sm.addr"'
DESKTOP
  XDG_CONFIG_HOME="$config" XDG_CONFIG_DIRS="$PN_DIR/xfce-system" \
    dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1/bus.addr"; echo $$ >"$1/xfsm.pid"; exec xfce4-session' \
    _ "$PN_DIR" >>"$PN_DIR/xfce4-session.log" 2>&1 &
  # Only the session manager is stopped at the end: dbus-run-session then
  # stops the bus itself (stopped first, it would leave the bus running).
  for _ in $(seq 150); do
    [ -s "$PN_DIR/sm.addr" ] && [ -s "$PN_DIR/xfsm.pid" ] && break
    sleep 0.1
  done
  [ -s "$PN_DIR/sm.addr" ] || { pn_fail "xfce4-session did not start its session"; exit 1; }
  PN_XFSM_PID=$(cat "$PN_DIR/xfsm.pid")
  PN_PIDS+=("$PN_XFSM_PID")
  SESSION_MANAGER=$(cat "$PN_DIR/sm.addr")
  DBUS_SESSION_BUS_ADDRESS=$(cat "$PN_DIR/bus.addr")
  export SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
}

# Whether the session saved at the last Xfce logout names the program (a
# client with the restart hint "never" is left out of it).
pn_xfce_session_names_program() {
  grep -qs pollen-note "$HOME"/.cache/sessions/xfce4-session-*
}

# --- What both logout scenarios check -----------------------------------------

# Whether the recovery record beside the settings file holds TEXT (code page
# 932 keeps ASCII as it is).
pn_record_holds() { [ -f "$PN_DIR/PN014.rec" ] && grep -q "$1" "$PN_DIR/PN014.rec"; }

# The program registered (it says so when it cannot) and did not end through
# libICE's default IO error handler (which says so before its exit()).
pn_session_registered() { ! grep -q 'not a session client' "$PN_DIR/program.log"; }
pn_no_ice_exit() { ! grep -q 'ICE default IO error' "$PN_DIR/program.log"; }

# pn_gone PID [SECONDS]: waits up to SECONDS (default 5) for PID to end.
pn_gone() {
  for _ in $(seq "$((${2:-5} * 10))"); do [ -d "/proc/$1" ] || return 0; sleep 0.1; done
  return 1
}

# Types TEXT at the end of the current page, the main window activated first.
pn_type_at_end() {
  wmctrl -i -a "$PN_MAIN"
  pn_wait_focus "$PN_MAIN" || true
  xdotool key ctrl+End
  xdotool type --delay 10 "$1"
}
