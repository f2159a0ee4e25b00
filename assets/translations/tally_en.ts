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
        <source>text_forget_light</source>
        <translation>Forget this light</translation>
    </message>
    <message>
        <source>text_initializing</source>
        <translation>Getting ready…</translation>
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
        <source>text_tally_connected</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>text_tally_disconnected</source>
        <translation>disconnected</translation>
    </message>
    <message>
        <source>text_tp_max_connection</source>
        <translation>How many lights may connect at the same time (1 to 1000); used from the next connection on</translation>
    </message>
    <message>
        <source>text_tp_server_ip</source>
        <translation>Lights reach the server at these addresses</translation>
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
