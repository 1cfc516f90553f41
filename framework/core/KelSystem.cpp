/*
 * Boots the framework from one surviving root object and drives it each frame. The first instance
 * runs InitializeAll; later copies are destroyed, but their creation still queues InitializeScene
 * on the survivor, which gives the new scene its canvas and camera framing. OnFrame pumps the
 * shared services and then steps the boot from LOAD_CHECK through LOAD to MAIN. Screen sizes,
 * canvases, buttons and languages are static, so they can be queried without an instance.
 */
#include "framework/core/KelSystem.h"

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/App.h"
#include "engine/platform/DesktopPlugin.h"
#include "engine/platform/PluginMethods.h"
#include "engine/platform/Report.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelNative.h"
#include "framework/core/KelSceneSetup.h"
#include "framework/device/TouchManager.h"
#include "framework/draw/KelGLine.h"
#include "framework/files/KelFile.h"
#include "framework/files/KelKeyValueStore.h"
#include "framework/resource/KelResourceLoader.h"
#include "framework/services/KelAd.h"
#include "framework/services/KelGameService.h"
#include "framework/ui/KelUI.h"
#include "framework/ui/KelUIButton.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

// Runs before every other behaviour, so the services it pumps are current for the frame.
ENG_REGISTER_COMPONENT(KelSystem, -1000);

// Null means that the next instance created becomes the survivor.
KelSystem* KelSystem::s_instance = nullptr;
eng::Handle<KelUI> KelSystem::m_Top;
eng::Handle<eng::SceneObject> KelSystem::myCanvas;
eng::Handle<eng::SceneObject> KelSystem::myCanvasDD;
// These start values are repeated in ResetClassState and must be changed in both places; 512 is
// half of the 1024 height.
float KelSystem::m_GameScreenSizeW = 576;
float KelSystem::m_GameScreenSizeH = 1024;
float KelSystem::m_ReferenceW = 576;
float KelSystem::m_ReferenceH = 1024;
float KelSystem::m_Othoffs = 512;
float KelSystem::s_renderScale = 1;
std::vector<CanvasData> KelSystem::m_sCanvasList;
// The list does not own its buttons. A button has to be removed before it is destroyed, because
// GetKelUIButton dereferences the entries.
std::vector<KelUIButton*> KelSystem::s_kelUIButtons;
std::vector<ButtonGroup> KelSystem::s_buttonGroups;
std::map<KelLanguages, LanguageData> KelSystem::m_LanguageDic;
KelLanguages KelSystem::s_defaultLanguage = KelLanguages::En;
bool KelSystem::_initialized = false;

void KelSystem::DescribeFields(eng::FieldList<KelSystem>& f) {
    f.Add("m_ScreenOrientation", &KelSystem::m_ScreenOrientation)
        .Add("m_UseCustomGameScreen", &KelSystem::m_UseCustomGameScreen)
        .Add("m_CustomGameScreenWidth", &KelSystem::m_CustomGameScreenWidth)
        .Add("m_CustomGameScreenHeight", &KelSystem::m_CustomGameScreenHeight)
        .Add("m_CanvasList", &KelSystem::m_CanvasList)
        .Add("_audioMixer", &KelSystem::_audioMixer);
}

// A new static member needs a line here as well, or its value outlives the reset. The two path
// sources are cleared because InitializeLocal installs them.
void KelSystem::ResetClassState() {
    s_instance = nullptr;
    m_Top.Reset();
    myCanvas.Reset();
    myCanvasDD.Reset();
    m_GameScreenSizeW = 576;
    m_GameScreenSizeH = 1024;
    m_ReferenceW = 576;
    m_ReferenceH = 1024;
    m_Othoffs = 512;
    s_renderScale = 1;
    m_sCanvasList.clear();
    s_kelUIButtons.clear();
    s_buttonGroups.clear();
    m_LanguageDic.clear();
    s_defaultLanguage = KelLanguages::En;
    _initialized = false;
    KelNative::Reset();
    KelFile::SetSavePathSource(nullptr);
    KelFile::SetExternalPathSource(nullptr);
}

const char* KelSystem::SeqName(eSEQ seq) {
    switch (seq) {
    case eSEQ::LOAD_CHECK:
        return "LOAD_CHECK";
    case eSEQ::LOAD:
        return "LOAD";
    case eSEQ::MAIN:
        return "MAIN";
    }
    return "LOAD_CHECK";
}

// ---------------------------------------------------------------- life cycle

void KelSystem::OnCreate() {
    // A later copy is destroyed here but still runs the rest of the method: its arrival is what
    // triggers the set-up of the new scene.
    if (!s_instance) {
        eng::Engine::Get().KeepAcrossScenes(&Object());
        s_instance = this;
        InitializeAll();
    } else {
        eng::Engine::Get().Destroy(&Object()); // a later scene's copy
    }
    // The scene set-up frames the scene's camera and scans its objects: it waits until every
    // object of the scene being loaded has been created, wherever this one stands in it.
    eng::Handle<KelSystem> survivor = s_instance->GetHandle<KelSystem>();
    // Captures a handle to the survivor, not `this`, which for a later copy is the object just
    // destroyed. The survivor is looked up again when the callback runs, and a null result skips
    // the set-up.
    eng::Engine::Get().WhenCreated([survivor] {
        if (KelSystem* system = survivor.Get()) system->InitializeScene();
    });
}

void KelSystem::OnDestroyed() {
    // Only a reset of the whole engine destroys the survivor; forget it rather than dangle.
    if (s_instance == this) s_instance = nullptr;
}

void KelSystem::Initialize() {
    // The flag is static, so a repeated call, even through another instance, does not start the
    // game service again until ResetClassState clears it.
    if (_initialized) return;
    KelGameService::Initialize();
    _initialized = true;
}

// Depends only on its arguments. Example: portrait with the default 576 x 1024 on a 1080 x 2400
// screen shows 576 / 1080 * 2400 = 1280 logical units of height, so othoffs is 640 and the render
// scale is 1024 / 2400, about 0.43.
KelSystem::ScreenSetup KelSystem::ComputeScreen(eSCREEN_ORIENTATION orientation, bool useCustom, int customW,
                                                int customH, int screenW, int screenH) {
    ScreenSetup s;
    float b = useCustom ? static_cast<float>(customW) : 576.0f;
    float a = useCustom ? static_cast<float>(customH) : 1024.0f;
    s.referenceW = b;
    s.referenceH = a;
    s.gameW = b;
    s.gameH = a;
    // Only the default size is swapped, to 1024 x 576; a custom size is used as entered. The
    // reference size keeps the order from before the swap.
    if (orientation == eSCREEN_ORIENTATION::LANDSCAPE && !useCustom) std::swap(s.gameW, s.gameH);
    // A screen with no width yet shows the logical height as it is.
    float shown = screenW > 0 ? s.gameW / static_cast<float>(screenW) * static_cast<float>(screenH) : s.gameH;
    // Taking the larger height keeps the whole logical screen in view. On a 1536 x 2048 portrait
    // screen the width alone would show 768, so the logical 1024 wins, othoffs is 512 and extra
    // width shows at the sides.
    s.othoffs = std::max(shown, s.gameH) * 0.5f;
    if (orientation == eSCREEN_ORIENTATION::PORTRAIT && screenH > 0)
        s.renderScale = std::min(1.0f, s.gameH / static_cast<float>(screenH));
    else
        s.renderScale = 1;
    return s;
}

void KelSystem::InitializeAll() {
    Initialize();
    KelMessage::Initialize();
    TouchManager::Instance().Initialize();
    AudioManager::Initialize(_audioMixer);
    m_Top = Object().AddComponent<KelUI>()->GetHandle<KelUI>();
    // The loader is optional: without one the handle stays empty and the first OnFrame goes
    // straight from LOAD_CHECK to MAIN.
    KelResourceLoader* loader = Object().GetComponent<KelResourceLoader>();
    m_ResLoad = loader ? loader->GetHandle<KelResourceLoader>() : eng::Handle<KelResourceLoader>();
    eng::Time::SetTargetFrameRate(60);

    // Has to run before any canvas is made, because the canvases take their layout sizes from the
    // statics it writes.
    FrameForScreen();

    CreateCanvas(true);
    for (CanvasData& data : m_CanvasList) {
        eng::SceneObject* o = MakeCanvasObject(data.name, true);
        // Configured canvases use the size before the landscape swap, while the two main canvases
        // use the swapped game size: 576 x 1024 against 1024 x 576 in default landscape.
        KelSceneSetup::SetupCanvas(*o, m_ReferenceW, m_ReferenceH, data.renderMode, data.sortingLayerName,
                                   data.planeDistance);
        data.userCanvas = o->GetHandle();
    }
    // Copied after the loop so that the static list includes the canvas handles just stored;
    // GetCanvas reads only this copy.
    m_sCanvasList = m_CanvasList;
    InitializeLocal();

    // The callback reads s_instance when it is run, not now, so it gives the boot step of that
    // moment, or LOAD_CHECK when there is no root.
    eng::Report::AddSection(
        "boot", [] { return eng::Value(SeqName(s_instance ? s_instance->m_Seq : eSEQ::LOAD_CHECK)); });
}

void KelSystem::FrameForScreen() {
    // The game is drawn in the play area, so the framing is the play area's, whatever the window.
    const eng::Rect area = eng::Screen::PlayArea();
    // Truncated to int exactly as in OnFrame's comparison. If the two differed, a fractional size
    // could look like a resize on every frame.
    m_FramedW = static_cast<int>(area.width);
    m_FramedH = static_cast<int>(area.height);
    ScreenSetup s = ComputeScreen(m_ScreenOrientation, m_UseCustomGameScreen, m_CustomGameScreenWidth,
                                  m_CustomGameScreenHeight, m_FramedW, m_FramedH);
    m_GameScreenSizeW = s.gameW;
    m_GameScreenSizeH = s.gameH;
    m_ReferenceW = s.referenceW;
    m_ReferenceH = s.referenceH;
    m_Othoffs = s.othoffs;
    s_renderScale = s.renderScale;
}

void KelSystem::InitializeLocal() {
    s_kelUIButtons.clear();
    // When an activity is already held, it is kept and the bridge is not requested here either.
    if (!KelNative::HasActivity()) {
        KelNative::TakeActivity();
        CheckJavaObjectKelNative();
    }
    FixSaveFolder();
    // Unlike the save folder, this path is not cached here: the bridge is asked each time the
    // callback runs.
    KelFile::SetExternalPathSource([] { return GetExternalLocalFilesPath(); });
    InitializeLineDraw();
}

void KelSystem::FixSaveFolder() {
    // Found on first use and kept: saves never go back to the bridge, nor log its absence.
    auto folder = std::make_shared<std::optional<std::string>>();
    // The shared pointer makes copies of the callback use one cached result. The optional tells
    // "not resolved yet" from "resolved to an empty path", so a failed search is not repeated
    // either.
    KelFile::SetSavePathSource([folder] {
        if (!*folder) *folder = ResolveSaveFolder();
        return **folder;
    });
}

std::string KelSystem::ResolveSaveFolder() {
    std::string folder;
    // Testing for the bridge first avoids the error that GetLocalDataPath logs without one. An
    // empty answer from the bridge also leads to the desktop folder.
    if (KelNative::HasSystemBridge()) folder = GetLocalDataPath();
    return folder.empty() ? DesktopSaveFolder() : folder;
}

std::string KelSystem::DesktopSaveFolder() {
    auto env = [](const char* name) {
        // getenv gives null for an unset variable, and a std::string must not be built from null,
        // so unset is treated as empty.
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    std::string folder = eng::DesktopPlugin::ResolveDataFolder(eng::App::GetOptions().dataDir,
                                                               env("XDG_DATA_HOME"), env("HOME"));
    if (folder.empty()) {
        KelDebug::LogE("Save folder: none (no --data-dir, XDG_DATA_HOME or HOME)");
        return "";
    }
    std::error_code ec;
    // With an error code this overload reports failure without throwing. It also returns false for
    // a folder that already exists, so success is judged by is_directory below.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        KelDebug::LogE("Save folder: cannot make " + folder);
        return "";
    }
    return folder;
}

eng::SceneObject* KelSystem::MakeCanvasObject(const std::string& name, bool dontDestroy) {
    eng::SceneObject* o = eng::Engine::Get().CreateObject(name);
    if (dontDestroy) eng::Engine::Get().KeepAcrossScenes(o);
    return o;
}

// One flag picks the name, the lifetime and the handle to overwrite. The scene variant runs for
// each scene set-up, so myCanvas refers to the newest one.
void KelSystem::CreateCanvas(bool dontDestroy) {
    eng::SceneObject* o = MakeCanvasObject(dontDestroy ? "MainCanvasDD" : "MainCanvas", dontDestroy);
    KelSceneSetup::SetupCanvas(*o, m_GameScreenSizeW, m_GameScreenSizeH,
                               CanvasData::eCANVASRENDERMODE::SCREEN_SPACE_OVERLAY, "Default", 100);
    (dontDestroy ? myCanvasDD : myCanvas) = o->GetHandle();
}

void KelSystem::InitializeScene() {
    CreateCanvas(false);
    // Uses the framing that FrameForScreen stored: an othoffs of 512 gives an orthographic size of
    // 5.12.
    KelSceneSetup::FrameMainCamera(GetCameraOrthographicSize());
    // The engine draws at the window's own size and has no render-scale setting; the value is
    // kept for GetRenderScale().
    CheckHierarchy();
}

void KelSystem::CheckHierarchy() {
    // No input dispatcher object is needed: the UI system hit-tests every canvas and the world
    // event triggers itself.
    if (KelUI* top = m_Top.Get()) {
        top->CheckHierarchyAnimations();
        top->CheckHierarchyNodes();
    }
}

void KelSystem::OnFrame() {
    // The services are shared, so pumping them from a second instance would update them twice in
    // one frame.
    if (s_instance != this) return;
    const eng::Rect area = eng::Screen::PlayArea();
    if (static_cast<int>(area.width) != m_FramedW || static_cast<int>(area.height) != m_FramedH) {
        // Only the camera size has to follow a resize. The logical sizes given to the canvases
        // come from the orientation and the custom size, not from the screen.
        FrameForScreen();
        if (eng::Camera* main = eng::Camera::Main()) main->SetOrthographicSize(GetCameraOrthographicSize());
    }
    TouchManager::Instance().OnUpdate();
    UpdateLineDraw();
    KelAd::OnUpdate();
    KelGameService::OnUpdate();

    // At most one step is taken per frame, so IsBusy is first asked on a frame after the one that
    // called Load.
    switch (m_Seq) {
    case eSEQ::LOAD_CHECK:
        if (KelResourceLoader* loader = m_ResLoad.Get()) {
            loader->Load();
            m_Seq = eSEQ::LOAD;
        } else {
            m_Seq = eSEQ::MAIN;
        }
        break;
    case eSEQ::LOAD: {
        // A loader destroyed while loading cannot finish; the boot goes on without it.
        KelResourceLoader* loader = m_ResLoad.Get();
        if (!loader || !loader->IsBusy()) m_Seq = eSEQ::MAIN;
        break;
    }
    case eSEQ::MAIN:
        break;
    }
}

void KelSystem::OnAfterFrame() {
    if (s_instance != this) return;
    if (KelUI* top = m_Top.Get()) top->AnimationUpdate();
}

// Line drawing: its lists are emptied at start-up and swept every frame, second after the touch manager.
void KelSystem::InitializeLineDraw() {
    KelGLine::Initialize();
}
void KelSystem::UpdateLineDraw() {
    KelGLine::OnUpdate();
}

std::unique_ptr<IKelKeyValueStore> KelSystem::CreateKelKeyValueStore() {
    return std::make_unique<KelKeyValueStore>();
}

// ---------------------------------------------------------------- registries

eng::SceneObject* KelSystem::GetCanvas(const std::string& name) {
    // An empty name means the scene's main canvas. A matching entry gives whatever its own handle
    // holds, with no fallback to the main canvas if that is null.
    if (!name.empty())
        for (const CanvasData& data : m_sCanvasList)
            if (data.name == name) return data.userCanvas.Get();
    return myCanvas.Get();
}

// Names need not be unique: the earliest button still registered under the name is returned, or
// null when there is none.
KelUIButton* KelSystem::GetKelUIButton(const std::string& buttonName) {
    for (KelUIButton* b : s_kelUIButtons)
        if (b->ButtonName() == buttonName) return b;
    return nullptr;
}

// Null is ignored, but duplicates are not filtered: a button added twice has to be removed twice.
void KelSystem::AddKelUIButton(KelUIButton* button) {
    if (button) s_kelUIButtons.push_back(button);
}

// Removes the first matching entry and keeps the order of the rest, which decides the winner among
// equal names. An unknown pointer changes nothing.
void KelSystem::RemoveKelUIButton(KelUIButton* button) {
    auto it = std::find(s_kelUIButtons.begin(), s_kelUIButtons.end(), button);
    if (it != s_kelUIButtons.end()) s_kelUIButtons.erase(it);
}

// The first call for a name creates its entry, so a mask can be set before the group has been
// mentioned anywhere else. Later calls update it in place, keeping one entry per name.
void KelSystem::SetButtonEnableMaskInGroup(const std::string& groupName, bool mask) {
    for (ButtonGroup& g : s_buttonGroups)
        if (g.GroupName == groupName) {
            g.ButtonEnableMask = mask;
            return;
        }
    s_buttonGroups.push_back(ButtonGroup{groupName, mask});
}

bool KelSystem::GetButtonEnableMaskInGroup(const std::string& groupName) {
    for (const ButtonGroup& g : s_buttonGroups)
        if (g.GroupName == groupName) return g.ButtonEnableMask;
    // A group whose mask was never set counts as enabled.
    return true;
}

// This query and the two below answer false when there is no live KelUI, so a caller waiting for
// animations to end is not held up.
bool KelSystem::IsAnimationBusy() {
    KelUI* top = m_Top.Get();
    return top && top->IsAnimationBusy();
}

bool KelSystem::IsTimeLineAnimationBusy(const std::vector<std::string>& ignoreList) {
    KelUI* top = m_Top.Get();
    return top && top->IsTimeLineAnimationBusy(ignoreList);
}

bool KelSystem::CheckAnimationBusy(const std::string& animationName) {
    KelUI* top = m_Top.Get();
    return top && top->CheckAnimationBusy(animationName);
}

// ---------------------------------------------------------------- languages

void KelSystem::SetDefaultLanguage(KelLanguages lan, const std::string& prefabCode) {
    // Does nothing when the language is registered already: after AddLanguage(Ja, "a"),
    // SetDefaultLanguage(Ja, "b") makes Ja the default but leaves its code "a".
    AddLanguage(lan, prefabCode);
    s_defaultLanguage = lan;
}

void KelSystem::AddLanguage(KelLanguages lan, const std::string& prefabCode) {
    m_LanguageDic.emplace(lan, LanguageData{lan, prefabCode});
}

// Tries the language asked for, then the default one. With only En registered as default, Ko gives
// En's code; the result is empty when neither is registered.
std::string KelSystem::GetPrefabCode(KelLanguages lan) {
    auto it = m_LanguageDic.find(lan);
    if (it == m_LanguageDic.end()) it = m_LanguageDic.find(s_defaultLanguage);
    return it != m_LanguageDic.end() ? it->second.m_PrefabCode : std::string();
}

// The whole string is compared, so any code other than these three gives English.
KelLanguages KelSystem::GetCurrentLanguage() {
    std::string code = eng::SystemInfo::SystemLanguage();
    if (code == "zh") return KelLanguages::Ch;
    if (code == "ja") return KelLanguages::Ja;
    if (code == "ko") return KelLanguages::Ko;
    return KelLanguages::En;
}

// ---------------------------------------------------------------- time

float KelSystem::DT() {
    return eng::Time::Delta();
}

float KelSystem::MoveAtTime(float moveMent, float atTime) {
    float dt = DT();
    if (dt <= 0) return 0;            // a frame without time moves nothing
    if (atTime <= 0) return moveMent; // no time left: all of it now
    // Divides by the number of frames that fit in the time: a movement of 100 in 0.5 s at 0.02 s
    // per frame is 100 / 25 = 4. The check on dt above keeps the inner division from dividing by
    // zero.
    return moveMent / (atTime / dt);
}

// ---------------------------------------------------------------- native system calls

void KelSystem::CheckJavaObjectKelNative() {
    // The bridge calls below come through here first, so a bridge that could not be made is tried
    // again on the next call; one already held is kept.
    KelNative::MakeSystemBridge();
}

std::string KelSystem::GetLocalDataPath() {
    CheckJavaObjectKelNative();
    if (!KelNative::HasSystemBridge()) {
        KelDebug::LogE("GetLocalDataPath m_tts == null");
        return "";
    }
    return KelNative::SystemBridge().CallString("GetLocalDataPath", "");
}

std::string KelSystem::GetExternalLocalFilesPath() {
    CheckJavaObjectKelNative();
    return KelNative::SystemBridge().CallString("GetExternalFilesPath", "");
}

std::string KelSystem::GetExternalLocalStoragePath() {
    CheckJavaObjectKelNative();
    return KelNative::SystemBridge().CallString("ExternalLocalStorageDirectory", "");
}

std::string KelSystem::GetExternalLocalStoragePublicPath() {
    CheckJavaObjectKelNative();
    return KelNative::SystemBridge().CallString("GetExternalLocalStoragePublicPath", "");
}

bool KelSystem::CheckInstallApp(const std::string& appname) {
    CheckJavaObjectKelNative();
    return KelNative::SystemBridge().CallBool("CheckInstallApp", false, {appname});
}

bool KelSystem::RunInstallApp(const std::string& uri, const std::string& mes) {
    CheckJavaObjectKelNative();
    KelNative::SystemBridge().Call("RunApp", {uri, mes});
    // True says only that the request was issued; Call's outcome is not examined, here or in
    // RunInstallAppSend and OpenExitDialog.
    return true;
}

bool KelSystem::RunInstallAppSend(const std::string& pack, const std::string& mes, const std::string& img) {
    CheckJavaObjectKelNative();
    KelNative::SystemBridge().Call("RunAppSend", {pack, mes, img});
    return true;
}

bool KelSystem::OpenExitDialog() {
    // The calls from here on use the activity, which is not fetched on demand as the bridge is:
    // InitializeLocal takes it when none is held.
    KelNative::Activity().Call(eng::PluginMethod::ExitDialog);
    return true;
}

bool KelSystem::ExitDialogPushOk() {
    return KelNative::Activity().CallBool(eng::PluginMethod::ExitDialogPushOk, false);
}
bool KelSystem::ExitDialogPushCancel() {
    return KelNative::Activity().CallBool(eng::PluginMethod::ExitDialogPushCancel, false);
}
void KelSystem::RequestPermission() {
    KelNative::Activity().Call(eng::PluginMethod::RequestPermission);
}
int KelSystem::GetPermissionStatus() {
    // The fallback is 0, so a caller cannot tell a missing activity from a reported status of 0.
    return KelNative::Activity().CallInt(eng::PluginMethod::GetPermissionStatus, 0);
}

void KelSystem::KELShare(const std::string& message, const std::string& imagePath) {
    KelNative::Activity().Call(eng::PluginMethod::Share, {message, imagePath});
}

void KelSystem::KELTrackEvent(const std::string& id) {
    KelNative::Activity().Call(eng::PluginMethod::TrackEvent, {id});
}

ENG_REGISTER_CLASS_STATE(KelSystem, &KelSystem::ResetClassState);
