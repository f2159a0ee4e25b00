<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>tally</name>
    <message>
        <source>app_title</source>
        <translation>Tally Server</translation>
    </message>
    <message>
        <source>btn_add_shortcut</source>
        <translation>Add shortcut</translation>
    </message>
    <message>
        <source>btn_cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>btn_confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>btn_download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>btn_no</source>
        <translation>No</translation>
    </message>
    <message>
        <source>btn_ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>text_ask_forget_light_1</source>
        <translation>Forget %1? Its nickname, colours and shortcuts are removed; when it connects again it is met as a new light.</translation>
    </message>
    <message>
        <source>text_ask_remove_mixer_1</source>
        <translation>Remove the mixer %1? The lights that follow it keep their state, and what they followed of it is forgotten.</translation>
    </message>
    <message>
        <source>text_box_writes_failing</source>
        <translation>Not saved: what the server remembers (lights, nicknames, colours, shortcuts) cannot be written to the disk. Free some disk space.</translation>
    </message>
    <message>
        <source>text_check_reboot_server</source>
        <translation>Restart the server? Every light goes dark and loses its preview and live until it connects again.</translation>
    </message>
    <message>
        <source>text_clear_log</source>
        <translation>Clear the log</translation>
    </message>
    <message>
        <source>text_compact_cards</source>
        <translation>Small cards, for many lights</translation>
    </message>
    <message>
        <source>text_current_version</source>
        <translation>Current version</translation>
    </message>
    <message>
        <source>text_dev</source>
        <translation>Development server</translation>
    </message>
    <message>
        <source>text_enter_live_shortcut</source>
        <translation>Press the keys of the live shortcut</translation>
    </message>
    <message>
        <source>text_err_box_write</source>
        <translation>Saving to the disk failed: changes are not remembered after a restart.</translation>
    </message>
    <message>
        <source>text_err_data_host_start_2</source>
        <translation>The data broker cannot listen on port %1 (%2). Is another program using it? It tries again every 5 seconds.</translation>
    </message>
    <message>
        <source>text_err_duplicated_shortcut</source>
        <translation>This shortcut is already in use</translation>
    </message>
    <message>
        <source>text_err_duplicated_shortcuts</source>
        <translation>Some shortcuts are already in use</translation>
    </message>
    <message>
        <source>text_err_enter_shortcut</source>
        <translation>Enter a shortcut</translation>
    </message>
    <message>
        <source>text_err_live_lost</source>
        <translation>The live light lost its connection</translation>
    </message>
    <message>
        <source>text_err_max_connection_1</source>
        <translation>No more lights can connect: the limit of %1 lights is reached</translation>
    </message>
    <message>
        <source>text_err_max_tally_lights_1</source>
        <translation>No new light can be added: all %1 lights the server can keep are connected</translation>
    </message>
    <message>
        <source>text_err_nickname_unsendable_1</source>
        <translation>The tally lights cannot show “%1”. Use English letters, digits, Korean or common symbols.</translation>
    </message>
    <message>
        <source>text_err_no_server_ip</source>
        <translation>No IP address of this computer was found</translation>
    </message>
    <message>
        <source>text_err_open_boxes_1</source>
        <translation>Tally Server cannot open its data. Is it already running on this computer?

%1</translation>
    </message>
    <message>
        <source>text_err_open_link</source>
        <translation>The page could not be opened</translation>
    </message>
    <message>
        <source>text_err_preview_lost</source>
        <translation>The preview light lost its connection</translation>
    </message>
    <message>
        <source>text_err_same_color</source>
        <translation>Preview and live need different colours: with the same one, a light on preview would look live.</translation>
    </message>
    <message>
        <source>text_err_same_nickname</source>
        <translation>The nickname is the same as before</translation>
    </message>
    <message>
        <source>text_err_shortcut_exists</source>
        <translation>This shortcut already exists</translation>
    </message>
    <message>
        <source>text_err_unreachable_device</source>
        <translation>The light cannot be reached</translation>
    </message>
    <message>
        <source>text_follows_input</source>
        <translation>Follows input</translation>
    </message>
    <message>
        <source>text_forget_light</source>
        <translation>Forget this light</translation>
    </message>
    <message>
        <source>text_initializing</source>
        <translation>Getting ready…</translation>
    </message>
    <message>
        <source>text_input_not_seen</source>
        <translation>not seen now</translation>
    </message>
    <message>
        <source>text_language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>text_latest_version</source>
        <translation>Latest version</translation>
    </message>
    <message>
        <source>text_light_menu</source>
        <translation>Rename, shortcuts, forget</translation>
    </message>
    <message>
        <source>text_live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>text_max_connection</source>
        <translation>Most lights</translation>
    </message>
    <message>
        <source>text_mixer_add</source>
        <translation>Add mixer</translation>
    </message>
    <message>
        <source>text_mixer_address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>text_mixer_address_hint</source>
        <translation>Host name or IP address of the mixer</translation>
    </message>
    <message>
        <source>text_mixer_address_tsl</source>
        <translation>IP address of the mixer that sends TSL</translation>
    </message>
    <message>
        <source>text_mixer_connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>text_mixer_edit</source>
        <translation>Edit mixer</translation>
    </message>
    <message>
        <source>text_mixer_err_bad_host</source>
        <translation>Enter the mixer's host name or IP address.</translation>
    </message>
    <message>
        <source>text_mixer_err_bad_port</source>
        <translation>Enter a port from 1 to 65535.</translation>
    </message>
    <message>
        <source>text_mixer_err_foreign_sender_1</source>
        <translation>Refused what %1 sent: only the mixer's address is heard.</translation>
    </message>
    <message>
        <source>text_mixer_err_line_too_long</source>
        <translation>The mixer sent a line longer than %1 bytes; the server skipped it.</translation>
    </message>
    <message>
        <source>text_mixer_err_lost</source>
        <translation>The connection to the mixer at %1 was lost; the server tries again by itself.</translation>
    </message>
    <message>
        <source>text_mixer_err_needs_address</source>
        <translation>A TSL mixer needs its IP address: the server takes tally only from that address.</translation>
    </message>
    <message>
        <source>text_mixer_err_no_answer</source>
        <translation>The mixer at %1 took the connection but did not answer; the server tries again by itself.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_closed_1</source>
        <translation>OBS closed the connection (%1). Connecting again.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_malformed_1</source>
        <translation>OBS sent %1 in a form that cannot be read; it is ignored.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_password_needed</source>
        <translation>OBS asks for a password, and none is set for it here.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_request_failed_1</source>
        <translation>OBS refused the request %1.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_silent_1</source>
        <translation>OBS at %1 stopped answering. Connecting again.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_too_large_1</source>
        <translation>OBS sent a message larger than %1 bytes. Connecting again.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_too_many_scenes_1</source>
        <translation>The program and preview of OBS nest more than %1 scenes; the others are not followed.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_unreachable_1</source>
        <translation>OBS cannot be reached at %1. Is OBS running, with its WebSocket server on?</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_unreadable_1</source>
        <translation>OBS sent a message that cannot be read (%1 bytes); it is ignored.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_wrong_password</source>
        <translation>OBS refused the password. Check the password of its WebSocket server.</translation>
    </message>
    <message>
        <source>text_mixer_err_same_tally</source>
        <translation>Live and preview need two different tally colours.</translation>
    </message>
    <message>
        <source>text_mixer_err_tally_unreadable</source>
        <translation>The mixer sent a tally the server cannot read: %1</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl31_control_1</source>
        <translation>Refused the TSL 3.1 message for address %1: its control byte has a reserved bit set.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl31_header_1</source>
        <translation>Refused a TSL 3.1 message: %1 is not the header byte of a display address.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl31_label_1</source>
        <translation>Refused the TSL 3.1 message for address %1: its label holds a byte that is not a printable ASCII character.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl31_length_1</source>
        <translation>Refused a TSL 3.1 datagram of %1 bytes: it is not whole 18-byte messages.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_byte_count_1</source>
        <translation>Refused a TSL 5.0 packet of %1 bytes: its byte count does not match its length.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_display_1</source>
        <translation>Refused a TSL 5.0 packet from byte %1 on: a display message runs past its end or stops in the middle of a character.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_frame_broken</source>
        <translation>Dropped a TSL 5.0 packet that was broken off before its end.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_frame_too_long_1</source>
        <translation>Dropped a TSL 5.0 packet that announced %1 bytes: more than the server reads.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_truncated_1</source>
        <translation>Refused a TSL 5.0 packet of %1 bytes: it is shorter than its header.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_unframed</source>
        <translation>Skipped bytes from the mixer outside a TSL 5.0 packet: each packet must start with DLE STX.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_version_1</source>
        <translation>Refused a TSL 5.0 packet of version %1: only version 0 is read.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl_closed_1</source>
        <translation>The mixer at %1 closed its connection; the lights keep their last tally until it connects again.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl_oversized_1</source>
        <translation>Refused a TSL message longer than %1 bytes.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl_port_1</source>
        <translation>Cannot listen for the mixer on port %1. Is another program using it? Trying again.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl_too_many_displays_1</source>
        <translation>The mixer names more than %1 displays; the ones after are left out.</translation>
    </message>
    <message>
        <source>text_mixer_err_unknown_line</source>
        <translation>The mixer sent a line the server does not know: %1</translation>
    </message>
    <message>
        <source>text_mixer_err_unreachable</source>
        <translation>The mixer at %1 cannot be reached; the server tries again by itself.</translation>
    </message>
    <message>
        <source>text_mixer_err_vmix_error</source>
        <translation>vMix refused a request: %1</translation>
    </message>
    <message>
        <source>text_mixer_err_xml_too_large</source>
        <translation>vMix's list of inputs is %1 bytes, more than the server reads; the inputs are named by their numbers.</translation>
    </message>
    <message>
        <source>text_mixer_err_xml_unreadable</source>
        <translation>The server cannot read vMix's list of inputs (%1); the inputs keep the names they had.</translation>
    </message>
    <message>
        <source>text_mixer_failed</source>
        <translation>Not reachable; trying again</translation>
    </message>
    <message>
        <source>text_mixer_follow</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>text_mixer_kind</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>text_mixer_live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>text_mixer_password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>text_mixer_password_unchanged</source>
        <translation>(unchanged)</translation>
    </message>
    <message>
        <source>text_mixer_port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>text_mixer_preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>text_mixer_remove</source>
        <translation>Remove mixer</translation>
    </message>
    <message>
        <source>text_mixer_stopped</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>text_mixer_tally_colors</source>
        <translation>TSL tally</translation>
    </message>
    <message>
        <source>text_mixer_waiting</source>
        <translation>Waiting for the mixer</translation>
    </message>
    <message>
        <source>text_mixers</source>
        <translation>Mixers</translation>
    </message>
    <message>
        <source>text_new_update</source>
        <translation>A new version is available</translation>
    </message>
    <message>
        <source>text_nickname</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>text_no_lights_yet</source>
        <translation>No lights yet: a light shows here as soon as it connects to one of the server IPs above.</translation>
    </message>
    <message>
        <source>text_no_mixer_inputs</source>
        <translation>No mixer names an input yet. Add a mixer in the status panel and wait until it is connected.</translation>
    </message>
    <message>
        <source>text_others</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>text_preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>text_processing</source>
        <translation>Working on it…</translation>
    </message>
    <message>
        <source>text_protocol_desc_color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>text_protocol_desc_color_ack</source>
        <translation>Color confirmed</translation>
    </message>
    <message>
        <source>text_protocol_desc_handshake_1</source>
        <translation>Connection request</translation>
    </message>
    <message>
        <source>text_protocol_desc_handshake_ack1</source>
        <translation>Connection accepted</translation>
    </message>
    <message>
        <source>text_protocol_desc_handshake_ack2</source>
        <translation>Connection confirmed</translation>
    </message>
    <message>
        <source>text_protocol_desc_nickname</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>text_protocol_desc_nickname_ack</source>
        <translation>Nickname confirmed</translation>
    </message>
    <message>
        <source>text_protocol_desc_ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>text_protocol_desc_pong</source>
        <translation>Pong</translation>
    </message>
    <message>
        <source>text_protocol_desc_state</source>
        <translation>State</translation>
    </message>
    <message>
        <source>text_protocol_desc_state_ack</source>
        <translation>State confirmed</translation>
    </message>
    <message>
        <source>text_protocol_desc_unknown</source>
        <translation>Unknown message</translation>
    </message>
    <message>
        <source>text_qr_code</source>
        <translation>QR code</translation>
    </message>
    <message>
        <source>text_reboot_server</source>
        <translation>Restart server</translation>
    </message>
    <message>
        <source>text_rebooting_data_broker</source>
        <translation>Restarting the data broker…</translation>
    </message>
    <message>
        <source>text_rebooting_server_finder</source>
        <translation>Restarting the server finder…</translation>
    </message>
    <message>
        <source>text_received</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>text_sent</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>text_server_ip</source>
        <translation>Server IP</translation>
    </message>
    <message>
        <source>text_server_log</source>
        <translation>Server log</translation>
    </message>
    <message>
        <source>text_server_status</source>
        <translation>Server status</translation>
    </message>
    <message>
        <source>text_set_live_color</source>
        <translation>Live color</translation>
    </message>
    <message>
        <source>text_set_nickname</source>
        <translation>Set nickname</translation>
    </message>
    <message>
        <source>text_set_preview_color</source>
        <translation>Preview color</translation>
    </message>
    <message>
        <source>text_set_preview_shortcut</source>
        <translation>Set preview shortcut</translation>
    </message>
    <message>
        <source>text_shortcut_live</source>
        <translation>Live shortcut</translation>
    </message>
    <message>
        <source>text_starting_server</source>
        <translation>Starting the server…</translation>
    </message>
    <message>
        <source>text_tally</source>
        <translation>Tally lights</translation>
    </message>
    <message>
        <source>text_tally_amber</source>
        <translation>Amber</translation>
    </message>
    <message>
        <source>text_tally_connected</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>text_tally_disconnected</source>
        <translation>disconnected</translation>
    </message>
    <message>
        <source>text_tally_green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>text_tally_page</source>
        <translation>Tally page in a browser (phones, monitors)</translation>
    </message>
    <message>
        <source>text_tally_red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>text_tp_max_connection</source>
        <translation>How many lights may connect at the same time (1 to 1000); used from the next connection on</translation>
    </message>
    <message>
        <source>text_tp_mixer_follow</source>
        <translation>On: the lights follow this mixer. Off: only the operator drives them (rehearsal).</translation>
    </message>
    <message>
        <source>text_tp_qr_code</source>
        <translation>Shows the page's address as a QR code, for a phone's camera</translation>
    </message>
    <message>
        <source>text_tp_server_ip</source>
        <translation>Lights reach the server at these addresses</translation>
    </message>
    <message>
        <source>text_tp_tally_page</source>
        <translation>Open this address on a phone or a monitor on the same network, or scan the code: it shows every light, and /light/&lt;id&gt; one light full screen.</translation>
    </message>
    <message>
        <source>text_waiting_host_rebooted</source>
        <translation>Waiting for the server to restart…</translation>
    </message>
    <message>
        <source>text_waiting_internet</source>
        <translation>Waiting for a network connection…</translation>
    </message>
</context>
</TS>
