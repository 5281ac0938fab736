; The Windows installer: the two programs, their licence and read-me under Program Files, a
; Start-menu shortcut for every user, an entry in the list of installed programs, and an
; uninstaller that takes all of it away again. Its texts are in Simplified Chinese, as the
; program's are. Built by the target karvelo_installer (packaging/CMakeLists.txt):
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DVERSION4=1.0.0.0 -DFILES=<folder of the files>
;            -DOUTFILE=<setup.exe> karvelo.nsi

!ifndef VERSION | VERSION4 | FILES | OUTFILE
  !error "define VERSION, VERSION4, FILES and OUTFILE"
!endif

; A 64-bit installer: a 64-bit-only Windows (and wine64) cannot start the default 32-bit one.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Karvelo"
!define SHORTCUT "$SMPROGRAMS\Karvelo.lnk"

Name "Karvelo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Karvelo"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Karvelo ${VERSION}"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "Karvelo"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "Karvelo 数独安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "Karvelo 开发组"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "MIT 许可证"

; Program Files, the shortcut and the entry are the whole machine's, in its 64-bit registry view.
!macro MachineWide
  SetShellVarContext all
  SetRegView 64
!macroend

Function .onInit
  !insertmacro MachineWide
FunctionEnd

Function un.onInit
  !insertmacro MachineWide
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${FILES}\karvelo.exe"
  File "${FILES}\karvelo-cli.exe"
  File "${FILES}\LICENSE.txt"
  File "${FILES}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\karvelo.exe" "" "$INSTDIR\karvelo.exe" 0 \
      SW_SHOWNORMAL "" "生成、解答和导入数独题目"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Karvelo 数独"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Karvelo 开发组"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://karvelo.example.org/"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\karvelo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there: a file the user left in the folder keeps it.
Section "Uninstall"
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\karvelo.exe"
  Delete "$INSTDIR\karvelo-cli.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The uninstaller runs from a copy of itself in a folder of its own under the temporary folder,
  ; and lists the copy for deletion at the next restart, but not that folder: list it after the
  ; copy, so that the restart leaves nothing.
  RMDir /REBOOTOK "$EXEDIR"
SectionEnd
