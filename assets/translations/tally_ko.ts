<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>tally</name>
    <message>
        <source>app_title</source>
        <translation>탈리 서버</translation>
    </message>
    <message>
        <source>btn_add_shortcut</source>
        <translation>단축키 추가</translation>
    </message>
    <message>
        <source>btn_cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>btn_confirm</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>btn_download</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>btn_no</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>btn_ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>text_ask_forget_light_1</source>
        <translation>%1을(를) 지울까요? 닉네임, 색상과 단축키가 삭제되고, 다시 연결하면 새 탈리 라이트로 등록됩니다.</translation>
    </message>
    <message>
        <source>text_ask_remove_mixer_1</source>
        <translation>믹서 %1을(를) 삭제할까요? 이 믹서를 따르던 라이트는 현재 상태를 유지하고, 따르던 입력 설정은 지워집니다.</translation>
    </message>
    <message>
        <source>text_box_writes_failing</source>
        <translation>저장되지 않음: 서버가 기억하는 내용(탈리, 닉네임, 색상, 단축키)을 디스크에 쓸 수 없습니다. 디스크 공간을 확보하세요.</translation>
    </message>
    <message>
        <source>text_check_reboot_server</source>
        <translation>서버를 다시 시작할까요? 모든 탈리 라이트가 꺼지고, 다시 연결될 때까지 프리뷰와 라이브가 풀립니다.</translation>
    </message>
    <message>
        <source>text_clear_log</source>
        <translation>로그 지우기</translation>
    </message>
    <message>
        <source>text_compact_cards</source>
        <translation>작은 카드 (탈리 라이트가 많을 때)</translation>
    </message>
    <message>
        <source>text_current_version</source>
        <translation>현재 버전</translation>
    </message>
    <message>
        <source>text_dev</source>
        <translation>개발 서버</translation>
    </message>
    <message>
        <source>text_enter_live_shortcut</source>
        <translation>라이브 단축키를 누르세요</translation>
    </message>
    <message>
        <source>text_err_box_write</source>
        <translation>디스크에 저장하지 못했습니다: 변경 내용은 다시 시작하면 사라집니다.</translation>
    </message>
    <message>
        <source>text_err_data_host_start_2</source>
        <translation>데이터 브로커가 포트 %1에서 연결을 받을 수 없습니다 (%2). 다른 프로그램이 이 포트를 쓰고 있나요? 5초마다 다시 시도합니다.</translation>
    </message>
    <message>
        <source>text_err_duplicated_shortcut</source>
        <translation>이미 사용 중인 단축키입니다</translation>
    </message>
    <message>
        <source>text_err_duplicated_shortcuts</source>
        <translation>이미 사용 중인 단축키가 있습니다</translation>
    </message>
    <message>
        <source>text_err_enter_shortcut</source>
        <translation>단축키를 입력하세요</translation>
    </message>
    <message>
        <source>text_err_live_lost</source>
        <translation>라이브 중인 탈리 라이트의 연결이 끊겼습니다</translation>
    </message>
    <message>
        <source>text_err_max_connection_1</source>
        <translation>연결할 수 있는 탈리 라이트 수(%1대)를 넘었습니다</translation>
    </message>
    <message>
        <source>text_err_max_tally_lights_1</source>
        <translation>새 탈리 라이트를 추가할 수 없습니다: 서버가 기억할 수 있는 %1대가 모두 연결되어 있습니다</translation>
    </message>
    <message>
        <source>text_err_nickname_unsendable_1</source>
        <translation>탈리 라이트가 “%1” 문자를 표시할 수 없습니다. 영문, 숫자, 한글이나 일반 기호를 쓰세요.</translation>
    </message>
    <message>
        <source>text_err_no_server_ip</source>
        <translation>이 컴퓨터의 IP 주소를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>text_err_open_boxes_1</source>
        <translation>탈리 서버가 데이터를 열 수 없습니다. 이 컴퓨터에서 이미 실행 중인가요?

%1</translation>
    </message>
    <message>
        <source>text_err_open_link</source>
        <translation>페이지를 열 수 없습니다</translation>
    </message>
    <message>
        <source>text_err_preview_lost</source>
        <translation>프리뷰 중인 탈리 라이트의 연결이 끊겼습니다</translation>
    </message>
    <message>
        <source>text_err_same_color</source>
        <translation>프리뷰와 라이브는 서로 다른 색이어야 합니다. 같은 색이면 프리뷰 중인 탈리 라이트가 라이브처럼 보입니다.</translation>
    </message>
    <message>
        <source>text_err_same_nickname</source>
        <translation>이전과 같은 닉네임입니다</translation>
    </message>
    <message>
        <source>text_err_shortcut_exists</source>
        <translation>이미 있는 단축키입니다</translation>
    </message>
    <message>
        <source>text_err_unreachable_device</source>
        <translation>탈리 라이트에 연결할 수 없습니다</translation>
    </message>
    <message>
        <source>text_follows_input</source>
        <translation>따르는 입력</translation>
    </message>
    <message>
        <source>text_forget_light</source>
        <translation>이 탈리 라이트 지우기</translation>
    </message>
    <message>
        <source>text_initializing</source>
        <translation>준비하는 중…</translation>
    </message>
    <message>
        <source>text_input_not_seen</source>
        <translation>현재 보이지 않음</translation>
    </message>
    <message>
        <source>text_language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>text_latest_version</source>
        <translation>최신 버전</translation>
    </message>
    <message>
        <source>text_light_menu</source>
        <translation>이름 변경, 단축키, 삭제</translation>
    </message>
    <message>
        <source>text_live</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>text_max_connection</source>
        <translation>최대 연결 수</translation>
    </message>
    <message>
        <source>text_mixer_add</source>
        <translation>믹서 추가</translation>
    </message>
    <message>
        <source>text_mixer_address</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>text_mixer_address_hint</source>
        <translation>믹서의 호스트 이름 또는 IP 주소</translation>
    </message>
    <message>
        <source>text_mixer_address_tsl</source>
        <translation>TSL을 보내는 믹서의 IP 주소</translation>
    </message>
    <message>
        <source>text_mixer_connected</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>text_mixer_edit</source>
        <translation>믹서 편집</translation>
    </message>
    <message>
        <source>text_mixer_err_bad_host</source>
        <translation>믹서의 호스트 이름 또는 IP 주소를 입력하세요.</translation>
    </message>
    <message>
        <source>text_mixer_err_bad_port</source>
        <translation>1에서 65535 사이의 포트를 입력하세요.</translation>
    </message>
    <message>
        <source>text_mixer_err_foreign_sender_1</source>
        <translation>%1에서 보낸 것을 거부했습니다: 믹서의 주소에서 온 것만 받습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_line_too_long</source>
        <translation>믹서가 %1바이트보다 긴 줄을 보내 서버가 건너뛰었습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_lost</source>
        <translation>%1의 믹서와 연결이 끊겼습니다. 서버가 알아서 다시 연결합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_needs_address</source>
        <translation>TSL 믹서는 IP 주소가 필요합니다. 서버는 그 주소에서 온 탤리만 받습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_no_answer</source>
        <translation>%1의 믹서가 연결은 받았지만 응답하지 않습니다. 서버가 알아서 다시 연결합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_closed_1</source>
        <translation>OBS가 연결을 끊었습니다 (%1). 다시 연결합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_malformed_1</source>
        <translation>OBS가 보낸 %1을(를) 읽을 수 없어 무시합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_password_needed</source>
        <translation>OBS가 비밀번호를 요구하지만 여기에 설정된 비밀번호가 없습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_request_failed_1</source>
        <translation>OBS가 요청 %1을(를) 거부했습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_silent_1</source>
        <translation>%1의 OBS가 응답하지 않습니다. 다시 연결합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_too_large_1</source>
        <translation>OBS가 %1바이트보다 큰 메시지를 보냈습니다. 다시 연결합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_too_many_scenes_1</source>
        <translation>OBS의 프로그램과 프리뷰에 중첩된 장면이 %1개를 넘습니다. 나머지는 따르지 않습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_unreachable_1</source>
        <translation>%1의 OBS에 연결할 수 없습니다. OBS가 실행 중이고 WebSocket 서버가 켜져 있나요?</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_unreadable_1</source>
        <translation>OBS가 보낸 메시지를 읽을 수 없어 무시합니다 (%1바이트).</translation>
    </message>
    <message>
        <source>text_mixer_err_obs_wrong_password</source>
        <translation>OBS가 비밀번호를 거부했습니다. OBS WebSocket 서버의 비밀번호를 확인하세요.</translation>
    </message>
    <message>
        <source>text_mixer_err_same_tally</source>
        <translation>라이브와 프리뷰에는 서로 다른 탤리 색이 필요합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tally_unreadable</source>
        <translation>믹서가 보낸 탈리를 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl31_control_1</source>
        <translation>주소 %1의 TSL 3.1 메시지를 거부했습니다: 제어 바이트에 예약된 비트가 켜져 있습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl31_header_1</source>
        <translation>TSL 3.1 메시지를 거부했습니다: %1은(는) 디스플레이 주소의 헤더 바이트가 아닙니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl31_label_1</source>
        <translation>주소 %1의 TSL 3.1 메시지를 거부했습니다: 라벨에 출력할 수 있는 ASCII 문자가 아닌 바이트가 있습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl31_length_1</source>
        <translation>%1바이트짜리 TSL 3.1 데이터그램을 거부했습니다: 18바이트 메시지로 나누어떨어지지 않습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_byte_count_1</source>
        <translation>%1바이트짜리 TSL 5.0 패킷을 거부했습니다: 패킷에 적힌 바이트 수가 실제 길이와 다릅니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_display_1</source>
        <translation>TSL 5.0 패킷의 %1번째 바이트부터 거부했습니다: 디스플레이 메시지가 패킷 끝을 넘거나 글자 중간에서 끝납니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_frame_broken</source>
        <translation>끝나기 전에 끊긴 TSL 5.0 패킷을 버렸습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_frame_too_long_1</source>
        <translation>%1바이트라고 알린 TSL 5.0 패킷을 버렸습니다: 서버가 읽는 크기보다 큽니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_truncated_1</source>
        <translation>%1바이트짜리 TSL 5.0 패킷을 거부했습니다: 헤더보다 짧습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_unframed</source>
        <translation>TSL 5.0 패킷 밖에서 온 바이트를 건너뛰었습니다: 패킷은 DLE STX로 시작해야 합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl5_version_1</source>
        <translation>버전 %1의 TSL 5.0 패킷을 거부했습니다: 버전 0만 읽습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl_closed_1</source>
        <translation>%1의 믹서가 연결을 닫았습니다. 믹서가 다시 연결할 때까지 탈리 라이트는 마지막 탈리를 유지합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl_oversized_1</source>
        <translation>%1바이트보다 긴 TSL 메시지를 거부했습니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl_port_1</source>
        <translation>포트 %1에서 믹서를 기다릴 수 없습니다. 다른 프로그램이 이 포트를 쓰고 있나요? 다시 시도합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_tsl_too_many_displays_1</source>
        <translation>믹서가 보내는 디스플레이가 %1개를 넘습니다. 넘는 디스플레이는 빠집니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_unknown_line</source>
        <translation>믹서가 서버가 모르는 줄을 보냈습니다: %1</translation>
    </message>
    <message>
        <source>text_mixer_err_unreachable</source>
        <translation>%1의 믹서에 연결할 수 없습니다. 서버가 알아서 다시 연결합니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_vmix_error</source>
        <translation>vMix가 요청을 거절했습니다: %1</translation>
    </message>
    <message>
        <source>text_mixer_err_xml_too_large</source>
        <translation>vMix의 입력 목록이 %1바이트로 서버가 읽는 크기를 넘습니다. 입력은 번호로 표시됩니다.</translation>
    </message>
    <message>
        <source>text_mixer_err_xml_unreadable</source>
        <translation>vMix의 입력 목록을 읽을 수 없습니다(%1). 입력은 전에 받은 이름을 그대로 씁니다.</translation>
    </message>
    <message>
        <source>text_mixer_failed</source>
        <translation>연결할 수 없음, 다시 시도 중</translation>
    </message>
    <message>
        <source>text_mixer_follow</source>
        <translation>따르기</translation>
    </message>
    <message>
        <source>text_mixer_kind</source>
        <translation>프로토콜</translation>
    </message>
    <message>
        <source>text_mixer_live</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>text_mixer_password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>text_mixer_password_unchanged</source>
        <translation>(변경 없음)</translation>
    </message>
    <message>
        <source>text_mixer_port</source>
        <translation>포트</translation>
    </message>
    <message>
        <source>text_mixer_preview</source>
        <translation>프리뷰</translation>
    </message>
    <message>
        <source>text_mixer_remove</source>
        <translation>믹서 삭제</translation>
    </message>
    <message>
        <source>text_mixer_stopped</source>
        <translation>중지됨</translation>
    </message>
    <message>
        <source>text_mixer_tally_colors</source>
        <translation>TSL 탤리</translation>
    </message>
    <message>
        <source>text_mixer_waiting</source>
        <translation>믹서를 기다리는 중</translation>
    </message>
    <message>
        <source>text_mixers</source>
        <translation>믹서</translation>
    </message>
    <message>
        <source>text_new_update</source>
        <translation>새 버전이 나왔습니다</translation>
    </message>
    <message>
        <source>text_nickname</source>
        <translation>닉네임</translation>
    </message>
    <message>
        <source>text_no_lights_yet</source>
        <translation>아직 연결된 탈리 라이트가 없습니다. 위의 서버 IP로 연결되는 즉시 여기에 나타납니다.</translation>
    </message>
    <message>
        <source>text_no_mixer_inputs</source>
        <translation>아직 입력을 알려 준 믹서가 없습니다. 상태 패널에서 믹서를 추가하고 연결될 때까지 기다리세요.</translation>
    </message>
    <message>
        <source>text_others</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>text_preview</source>
        <translation>프리뷰</translation>
    </message>
    <message>
        <source>text_processing</source>
        <translation>처리하는 중…</translation>
    </message>
    <message>
        <source>text_protocol_desc_color</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>text_protocol_desc_color_ack</source>
        <translation>색상 확인</translation>
    </message>
    <message>
        <source>text_protocol_desc_handshake_1</source>
        <translation>연결 요청</translation>
    </message>
    <message>
        <source>text_protocol_desc_handshake_ack1</source>
        <translation>연결 수락</translation>
    </message>
    <message>
        <source>text_protocol_desc_handshake_ack2</source>
        <translation>연결 확인</translation>
    </message>
    <message>
        <source>text_protocol_desc_nickname</source>
        <translation>닉네임</translation>
    </message>
    <message>
        <source>text_protocol_desc_nickname_ack</source>
        <translation>닉네임 확인</translation>
    </message>
    <message>
        <source>text_protocol_desc_ping</source>
        <translation>핑</translation>
    </message>
    <message>
        <source>text_protocol_desc_pong</source>
        <translation>퐁</translation>
    </message>
    <message>
        <source>text_protocol_desc_state</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>text_protocol_desc_state_ack</source>
        <translation>상태 확인</translation>
    </message>
    <message>
        <source>text_protocol_desc_unknown</source>
        <translation>알 수 없는 메시지</translation>
    </message>
    <message>
        <source>text_qr_code</source>
        <translation>QR 코드</translation>
    </message>
    <message>
        <source>text_reboot_server</source>
        <translation>서버 다시 시작</translation>
    </message>
    <message>
        <source>text_rebooting_data_broker</source>
        <translation>데이터 브로커를 다시 시작하는 중…</translation>
    </message>
    <message>
        <source>text_rebooting_server_finder</source>
        <translation>서버 파인더를 다시 시작하는 중…</translation>
    </message>
    <message>
        <source>text_received</source>
        <translation>수신</translation>
    </message>
    <message>
        <source>text_sent</source>
        <translation>송신</translation>
    </message>
    <message>
        <source>text_server_ip</source>
        <translation>서버 IP</translation>
    </message>
    <message>
        <source>text_server_log</source>
        <translation>서버 로그</translation>
    </message>
    <message>
        <source>text_server_status</source>
        <translation>서버 상태</translation>
    </message>
    <message>
        <source>text_set_live_color</source>
        <translation>라이브 색상</translation>
    </message>
    <message>
        <source>text_set_nickname</source>
        <translation>닉네임 설정</translation>
    </message>
    <message>
        <source>text_set_preview_color</source>
        <translation>프리뷰 색상</translation>
    </message>
    <message>
        <source>text_set_preview_shortcut</source>
        <translation>프리뷰 단축키 설정</translation>
    </message>
    <message>
        <source>text_shortcut_live</source>
        <translation>라이브 단축키</translation>
    </message>
    <message>
        <source>text_starting_server</source>
        <translation>서버를 시작하는 중…</translation>
    </message>
    <message>
        <source>text_tally</source>
        <translation>탈리 라이트</translation>
    </message>
    <message>
        <source>text_tally_amber</source>
        <translation>호박색</translation>
    </message>
    <message>
        <source>text_tally_connected</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>text_tally_disconnected</source>
        <translation>연결 끊김</translation>
    </message>
    <message>
        <source>text_tally_green</source>
        <translation>초록</translation>
    </message>
    <message>
        <source>text_tally_page</source>
        <translation>브라우저 탤리 페이지 (휴대폰, 모니터)</translation>
    </message>
    <message>
        <source>text_tally_red</source>
        <translation>빨강</translation>
    </message>
    <message>
        <source>text_tp_max_connection</source>
        <translation>동시에 연결할 수 있는 탈리 라이트 수(1~1000)입니다. 다음 연결부터 적용됩니다</translation>
    </message>
    <message>
        <source>text_tp_mixer_follow</source>
        <translation>켜짐: 라이트가 이 믹서를 따릅니다. 꺼짐: 운영자만 라이트를 조작합니다(리허설).</translation>
    </message>
    <message>
        <source>text_tp_qr_code</source>
        <translation>휴대폰 카메라로 읽을 수 있도록 페이지 주소를 QR 코드로 보여줍니다</translation>
    </message>
    <message>
        <source>text_tp_server_ip</source>
        <translation>탈리 라이트는 이 주소로 서버에 연결합니다</translation>
    </message>
    <message>
        <source>text_tp_tally_page</source>
        <translation>같은 네트워크의 휴대폰이나 모니터에서 이 주소를 열거나 코드를 스캔하세요. 모든 라이트가 보이며, /light/&lt;id&gt;는 라이트 하나를 전체 화면으로 보여 줍니다.</translation>
    </message>
    <message>
        <source>text_waiting_host_rebooted</source>
        <translation>서버가 다시 시작되기를 기다리는 중…</translation>
    </message>
    <message>
        <source>text_waiting_internet</source>
        <translation>네트워크 연결을 기다리는 중…</translation>
    </message>
</context>
</TS>
