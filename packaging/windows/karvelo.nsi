; The Windows installer: the two programs, their licence and read-me under Program Files, a
; Start-menu shortcut for every user, an entry in the list of installed programs, and an
; uninstaller that takes all of it away again. Its texts are in English, Simplified Chinese and
; Traditional Chinese, as the program's are: NSIS speaks the user's interface language where it
; is one of them, and the first one, English, where it is another. Built by the target
; karvelo_installer (packaging/CMakeLists.txt):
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
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "TradChinese"

; The installer's own texts, in each of its languages.
LangString DISPLAY_NAME ${LANG_SIMPCHINESE} "Karvelo 数独"
LangString DISPLAY_NAME ${LANG_TRADCHINESE} "Karvelo 數獨"
LangString DISPLAY_NAME ${LANG_ENGLISH} "Karvelo Sudoku"
LangString DESCRIPTION ${LANG_SIMPCHINESE} "生成、解答和导入数独题目"
LangString DESCRIPTION ${LANG_TRADCHINESE} "產生、解答和匯入數獨題目"
LangString DESCRIPTION ${LANG_ENGLISH} "Generate, solve and import Sudoku puzzles"
LangString PUBLISHER ${LANG_SIMPCHINESE} "Karvelo 开发组"
LangString PUBLISHER ${LANG_TRADCHINESE} "Karvelo 開發組"
LangString PUBLISHER ${LANG_ENGLISH} "The Karvelo developers"

VIProductVersion "${VERSION4}"
!macro VersionKeys LANG SETUP PUBLISHER LICENCE
  VIAddVersionKey /LANG=${LANG} "ProductName" "Karvelo"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${SETUP}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "${LICENCE}"
!macroend
!insertmacro VersionKeys ${LANG_SIMPCHINESE} "Karvelo 数独安装程序" "Karvelo 开发组" "MIT 许可证"
!insertmacro VersionKeys ${LANG_TRADCHINESE} "Karvelo 數獨安裝程式" "Karvelo 開發組" "MIT 授權"
!insertmacro VersionKeys ${LANG_ENGLISH} "Karvelo Sudoku setup" "The Karvelo developers" \
    "MIT licence"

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
      SW_SHOWNORMAL "" "$(DESCRIPTION)"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "$(DISPLAY_NAME)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "$(PUBLISHER)"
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
