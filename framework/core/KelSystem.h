#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ButtonGroup.h"
#include "framework/core/CanvasData.h"
#include "framework/core/KelLanguages.h"
#include "framework/core/LanguageData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IKelKeyValueStore;
class KelUI;
class KelUIButton;
class KelResourceLoader;

// The framework's root behaviour. The first one created survives scene changes, starts every
// framework service in a fixed order, fixes the logical screen and the camera framing, creates the
// UI canvases and pumps the services every frame. Later copies are destroyed; the survivor
// initialises each scene they bring.
class KelSystem : public eng::Behaviour {
public:
    enum class eSCREEN_ORIENTATION : int32_t { PORTRAIT = 0, LANDSCAPE = 1 };
    enum class eSEQ : int32_t { LOAD_CHECK = 0, LOAD = 1, MAIN = 2 };

    // Editor fields.
    eSCREEN_ORIENTATION m_ScreenOrientation = eSCREEN_ORIENTATION::PORTRAIT;
    bool m_UseCustomGameScreen = false;
    int m_CustomGameScreenWidth = 0;
    int m_CustomGameScreenHeight = 0;
    std::vector<CanvasData> m_CanvasList;
    std::string _audioMixer; // the mixer handed to the audio manager ("" : none)

    static void DescribeFields(eng::FieldList<KelSystem>& f);

    void OnCreate() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

    eSEQ GetSeq() const { return m_Seq; }
    KelResourceLoader* GetResLoad() const { return m_ResLoad.Get(); }

    // --- class-wide queries
    static KelSystem* Instance() { return s_instance; }
    static int GetGameScreenSizeWidth() { return static_cast<int>(m_GameScreenSizeW); }
    static int GetGameScreenSizeHeight() { return static_cast<int>(m_GameScreenSizeH); }
    static float GetOthoffs() { return m_Othoffs; }
    // The camera framing and render scale chosen for the current scene.
    static float GetCameraOrthographicSize() { return m_Othoffs / 100.0f; }
    static float GetRenderScale() { return s_renderScale; }
    // The canvas of the first configured entry with that name; the main canvas otherwise.
    static eng::SceneObject* GetCanvas(const std::string& name);
    static eng::SceneObject* GetCanvasDD() { return myCanvasDD.Get(); }
    static KelUI* GetKelUI() { return m_Top.Get(); }

    static KelUIButton* GetKelUIButton(const std::string& buttonName);
    static void AddKelUIButton(KelUIButton* button);
    static void RemoveKelUIButton(KelUIButton* button);
    static size_t KelUIButtonCount() { return s_kelUIButtons.size(); }
    static void SetButtonEnableMaskInGroup(const std::string& groupName, bool mask);
    static bool GetButtonEnableMaskInGroup(const std::string& groupName);
    static size_t ButtonGroupCount() { return s_buttonGroups.size(); }

    static bool IsAnimationBusy();
    static bool IsTimeLineAnimationBusy(const std::vector<std::string>& ignoreList);
    static bool CheckAnimationBusy(const std::string& animationName);

    // --- languages
    static void SetDefaultLanguage(KelLanguages lan, const std::string& prefabCode);
    // A language already registered keeps its first code.
    static void AddLanguage(KelLanguages lan, const std::string& prefabCode);
    static std::string GetPrefabCode(KelLanguages lan);
    static KelLanguages GetCurrentLanguage();
    static std::string GetCurrentPrefabCode() { return GetPrefabCode(GetCurrentLanguage()); }
    static KelLanguages GetDefaultLanguage() { return s_defaultLanguage; }
    static std::string GetDefaultPrefabCode() { return GetPrefabCode(s_defaultLanguage); }

    // --- time
    static float DT();
    static float FrameDT() { return DT() * 60.0f; }
    // The part of `moveMent` to apply this frame to cover all of it in `atTime` seconds.
    static float MoveAtTime(float moveMent, float atTime);

    // A new, empty key-value store.
    static std::unique_ptr<IKelKeyValueStore> CreateKelKeyValueStore();

    void Initialize();
    void InitializeLocal();

    // --- native system calls
    static void CheckJavaObjectKelNative();
    static std::string GetLocalDataPath();
    static std::string GetExternalLocalFilesPath();
    static std::string GetExternalLocalStoragePath();
    static std::string GetExternalLocalStoragePublicPath();
    static bool CheckInstallApp(const std::string& appname);
    static bool RunInstallApp(const std::string& uri, const std::string& mes);
    static bool RunInstallAppSend(const std::string& pack, const std::string& mes, const std::string& img);
    static bool OpenExitDialog();
    static bool ExitDialogPushOk();
    static bool ExitDialogPushCancel();
    static bool isBackButtonPush() { return false; } // Android only
    static bool CheckPermission() { return true; }
    static void RequestPermission();
    static int GetPermissionStatus();
    static void KELShare(const std::string& message, const std::string& imagePath);
    static void KELTrackEvent(const std::string& id);

    static const char* SeqName(eSEQ seq);
    // Forgets every class-wide value (tests; the game never tears the root down).
    static void ResetClassState();

    // The screen arithmetic of start-up, for a screen of `screenW` x `screenH` pixels.
    struct ScreenSetup {
        float gameW = 576, gameH = 1024;           // logical game screen, after the landscape swap
        float referenceW = 576, referenceH = 1024; // configured size before the swap
        float othoffs = 512;
        float renderScale = 1;
    };
    static ScreenSetup ComputeScreen(eSCREEN_ORIENTATION orientation, bool useCustom, int customW,
                                     int customH, int screenW, int screenH);

private:
    void InitializeAll();
    void InitializeScene();
    static void CreateCanvas(bool dontDestroy);
    static eng::SceneObject* MakeCanvasObject(const std::string& name, bool dontDestroy);
    void CheckHierarchy();
    // Points KelFile at the run's save folder, found once.
    static void FixSaveFolder();
    // The bridge's local data folder, else the desktop one.
    static std::string ResolveSaveFolder();
    // The --data-dir folder, else the desktop's default, made when missing; "" when none can be.
    static std::string DesktopSaveFolder();
    static void InitializeLineDraw();
    static void UpdateLineDraw();
    // The screen arithmetic for the play area as it is now; the main camera follows a resize.
    void FrameForScreen();

    eng::Handle<KelResourceLoader> m_ResLoad;
    eSEQ m_Seq = eSEQ::LOAD_CHECK;
    int m_FramedW = 0, m_FramedH = 0; // the play area the framing was computed for

    static KelSystem* s_instance;
    static eng::Handle<KelUI> m_Top;
    static eng::Handle<eng::SceneObject> myCanvas;
    static eng::Handle<eng::SceneObject> myCanvasDD;
    static float m_GameScreenSizeW, m_GameScreenSizeH;
    static float m_ReferenceW, m_ReferenceH;
    static float m_Othoffs;
    static float s_renderScale;
    static std::vector<CanvasData> m_sCanvasList;
    static std::vector<KelUIButton*> s_kelUIButtons;
    static std::vector<ButtonGroup> s_buttonGroups;
    static std::map<KelLanguages, LanguageData> m_LanguageDic;
    static KelLanguages s_defaultLanguage;
    static bool _initialized;
};
