; The installer of tally_server for 64-bit Windows, made by makensis from the
; program's folder (app/windows/CMakeLists.txt passes VERSION, FOLDER, OUTFILE
; and ICON). It installs for every user of the machine under Program Files,
; adds a Start-menu entry, an entry in Add/Remove Programs and the inbound
; firewall rules the lights need, and runs without a question with /S.
;
; What the operator made (the known lights, their nicknames and colours, the
; settings) lives in the user's own folders and registry, never in the program's
; folder: an uninstall leaves it, and the next install finds it.
; A 64-bit installer for a 64-bit program: it runs where the program can.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include x64.nsh

!define PRODUCT "tally_server"
!define PUBLISHER "Ordelle"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The lights connect over TCP; they find the server over mDNS.
!define RULE_LIGHTS "${PRODUCT}: lights (TCP 5123)"
!define RULE_MDNS "${PRODUCT}: mDNS (UDP 5353)"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PUBLISHER}\${PRODUCT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Korean"

!macro ForEveryUser
  SetShellVarContext all
  SetRegView 64
!macroend

!macro RemoveFirewallRules
  nsExec::ExecToLog 'netsh advfirewall firewall delete rule name="${RULE_LIGHTS}"'
  Pop $0
  nsExec::ExecToLog 'netsh advfirewall firewall delete rule name="${RULE_MDNS}"'
  Pop $0
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  !insertmacro ForEveryUser
FunctionEnd

Function un.onInit
  !insertmacro ForEveryUser
FunctionEnd

Section "${PRODUCT}"
  SetOutPath "$INSTDIR"
  File /r "${FOLDER}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tally_server.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tally_server.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  ; A rule left by an earlier install is replaced, not doubled.
  !insertmacro RemoveFirewallRules
  nsExec::ExecToLog 'netsh advfirewall firewall add rule name="${RULE_LIGHTS}" dir=in action=allow protocol=TCP localport=5123 program="$INSTDIR\tally_server.exe"'
  Pop $0
  nsExec::ExecToLog 'netsh advfirewall firewall add rule name="${RULE_MDNS}" dir=in action=allow protocol=UDP localport=5353 program="$INSTDIR\tally_server.exe"'
  Pop $0
SectionEnd

; The program's files and folders are removed, and the folder itself only
; when nothing else is left in it.
Section "Uninstall"
  !insertmacro RemoveFirewallRules
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\tally_server.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\tls"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  RMDir "$PROGRAMFILES64\${PUBLISHER}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
