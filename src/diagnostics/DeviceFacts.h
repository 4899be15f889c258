#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the device report tells, as queried at one moment: the system, the battery, the engine and
// app, the display, the run time, the features and the graphics device. Enumerated values are
// carried as their member names ("Desktop", "Charging", "LandscapeLeft").
struct DeviceFacts {
    struct Battery {
        std::string status;  // "Charging", "Discharging", "NotCharging", "Full"
        float level = 0.0f;  // 0 to 1
    };

    std::string operatingSystem;
    std::string deviceName;  // only ever reported as its hash
    std::string deviceType;
    std::string deviceModel;
    std::string processorType;
    int processorCount = 0;
    std::int64_t systemMemoryMB = 0;
    std::optional<Battery> battery;  // none when the status is unknown

    std::string engineName;
    std::string engineVersion;
    bool isDebugBuild = false;
    std::string systemLanguage;
    std::string platform;
    std::string installMode;
    std::string sandboxType;
    std::string applicationVersion;
    std::string applicationId;

    int screenWidth = 0;
    int screenHeight = 0;
    float dpi = 0.0f;
    bool fullScreen = false;
    std::string fullScreenMode;
    std::string orientation;

    float playTime = 0.0f;
    float levelPlayTime = 0.0f;
    std::vector<std::string> openScenes;
    std::string activeSceneName;
    int activeSceneIndex = -1;
    std::string qualityLevelName;
    int qualityLevel = 0;
    int vSyncCount = 0;
    int targetFrameRate = -1;

    bool locationService = false;
    bool accelerometer = false;
    bool gyroscope = false;
    bool vibration = false;
    bool audio = false;

    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    std::int64_t graphicsMemoryMB = 0;
    int maxTextureSize = 0;

    bool uvStartsAtTop = false;
    int shaderLevel = 0;
    bool multiThreaded = false;
    bool hiddenSurfaceRemoval = false;
    bool uniformArrayIndexingInFragmentShaders = false;
    bool shadows = false;
    bool rawDepthSampling = false;
    bool motionVectors = false;
    bool renderToCubemap = false;
    bool imageEffects = false;
    bool textures3D = false;
    bool textures2DArray = false;
    bool renderTextures3D = false;
    bool cubemapArrayTextures = false;
    std::string copyTextureSupport;
    bool computeShaders = false;
    bool instancing = false;
    bool hardwareQuadTopology = false;
    bool indexBuffer32Bit = false;
    bool sparseTextures = false;
    int renderTargetCount = 0;
    bool separatedRenderTargetsBlend = false;
    int multisampledTextures = 0;
    int textureWrapMirrorOnce = 0;
    bool reversedZBuffer = false;
};
