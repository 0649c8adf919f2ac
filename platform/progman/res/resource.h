// Numbers of Program Manager's resources and commands, shared by progman.rc and the code.
// Commands stay clear of the group windows' ids, which start at 100 (kFirstGroupId) and
// name the entries of the window menu.
#pragma once

// Gives the resource script and the C++ code one set of numbers, as plain macros because a
// resource compiler reads #define but no C++ constants. Menus, dialogs and strings are looked up
// by type as well as number, so 1 can name both the menu resource and a string. Commands share
// WM_COMMAND with the group windows' ids: counting up from 100, 901 windows fit before one reaches
// 1001.
#define IDR_PROGMAN             1

// File
#define IDM_NEW                 1001
#define IDM_OPEN                1002
#define IDM_MOVE                1003
#define IDM_COPY                1004
#define IDM_DELETE              1005
#define IDM_PROPERTIES          1006
#define IDM_RUN                 1007
#define IDM_EXIT                1008
// Options
#define IDM_AUTOARRANGE         1101
#define IDM_MINONRUN            1102
#define IDM_SAVESETTINGS        1103
// Window
#define IDM_CASCADE             1201
#define IDM_TILE                1202
#define IDM_ARRANGE             1203
// Help
#define IDM_HELPINDEX           1301
#define IDM_HELPUSING           1302
#define IDM_ABOUT               1303
#define IDM_HELP                1304

// Dialogs
#define IDD_NEW                 200
#define IDD_GROUP               201
#define IDD_ITEM                202
#define IDD_RUN                 203
#define IDD_MOVE                204
#define IDD_COPY                205
#define IDD_ICON                206
#define IDD_ABOUT               207

// Controls
#define IDC_NEWGROUP            301
// Control ids need to be unique only within one dialog. Starting at 301 keeps them off IDOK (1)
// and IDCANCEL (2), which the dialog manager sends for Enter and Esc.
#define IDC_NEWITEM             302
#define IDC_TITLE               303
#define IDC_GROUPFILE           304
#define IDC_COMMAND             305
#define IDC_WORKDIR             306
#define IDC_HOTKEY              307
#define IDC_MINIMIZED           308
#define IDC_ICONFILE            309
#define IDC_ICONINDEX           310
#define IDC_ICONPREVIEW         311
#define IDC_CHANGEICON          312
#define IDC_ITEMNAME            313
#define IDC_FROMGROUP           314
#define IDC_TOGROUP             315
#define IDC_ICONS               316
#define IDC_SHOWICONS           317

// Strings
#define IDS_APPTITLE            1
// Strings are stored in blocks of 16 by number, so 1 to 13 share the first block; a string 16
// would open a second.
#define IDS_DELETEGROUP         2
#define IDS_DELETEITEM          3
#define IDS_DELETECAPTION       4
#define IDS_ENDWINDOWS          5
#define IDS_ENDCAPTION          6
#define IDS_CANNOTFIND          7
#define IDS_CANNOTRUN           8
#define IDS_NOHOTKEY            9
#define IDS_NOGROUP             10
#define IDS_NOICONS             11
#define IDS_GROUPNOTEMPTY       12
#define IDS_HELPFILE            13
