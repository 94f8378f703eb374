/*
 * Holds constant tables of 64-bit digests, so that a change in output shows as a number that no
 * longer matches its recorded one. The three tables share one index, the format's number: row 6 of
 * each is nv12. They differ in what they keep per format: seven digests, two, or one. No code here
 * computes or checks them. The header includes just the fixed-width integer types, so
 * YUVFormatCount and ColourChoiceCount must be declared before it is included. A mismatch tells
 * which format, and in the wider tables which column, but not which sample or by how much.
 */
#pragma once

// The digests tst_conversiondigest pins, as OSTREL_PRINT_DIGESTS=1 prints them.

#include <cstdint>

// One row per format, one column per colour choice, both found by position. The names at the row
// ends are comments the compiler does not check, so a format inserted in the middle needs its row
// at the same place, or the later rows answer for the wrong formats. A row too many fails to
// compile, but a missing one compiles and leaves the last row zero. Repeats within a row are
// expected: the eight RGB rows, rgb24 to gbrp10le, hold one value seven times, and gray alternates
// between two. In gray10le, gray12le and gray16le column 0 stands apart, and columns 1, 3, 5 and
// 2, 4, 6 share a value each.
const uint64_t RecordedConversionDigests[YUVFormatCount][ColourChoiceCount] = {
    {0xc07b95d6332ca5efull, 0xb7ee0e2cd62af576ull, 0xbcd1b34ee555ed35ull, 0x75c7e7ceaf71df44ull, 0x07026b8fba16c754ull, 0x17904e9fabc8efceull, 0x22d2289edc3b82b7ull}, // yuv420p
    {0xf54224b120494ae0ull, 0xfa6f310b6d73be55ull, 0xbe3a2d1fc4a7f3d4ull, 0xa11e10d71e0d0c02ull, 0xa1b215d44ac8de9dull, 0x5a6cef1a6901b58cull, 0xfeada64c75a0e121ull}, // yuv422p
    {0xf8972f6483824d7dull, 0xb7df8900b5dfdbbfull, 0xf666c68ad26629d7ull, 0x13ba5f2c21dd07b5ull, 0xd62811f56d5dc88dull, 0xf3bb7ba6003e33c9ull, 0x2bed6992eb068f21ull}, // yuv444p
    {0x04673889f12f6362ull, 0x173d83ed74b1cad2ull, 0x3c112df0ba6a3e0full, 0x49faacf6c5f15dd8ull, 0x51b2c78eceabb327ull, 0xd8294279e4c532bcull, 0x444deba841a8852aull}, // yuv420p10le
    {0x104ab97cc5225888ull, 0xe51541f0155661ccull, 0x02c04658462baca5ull, 0x8c06f10ecb177412ull, 0xc8c99f69e619cc68ull, 0xcb99d44bf30e2403ull, 0xb5c5bd6770c5522eull}, // yuv422p10le
    {0x26932b66a7690149ull, 0xa7c8e27a2d3d9377ull, 0xb71bd6f25f2a17cdull, 0xb695d85672a40115ull, 0x8c5beea9745fbbc5ull, 0xa00b8404980faffdull, 0xa4edb8a43daa39a7ull}, // yuv444p10le
    {0x35a0ebc801d39f13ull, 0x7a6d2723bf0e5fc4ull, 0xe6160b53b5658872ull, 0x5d8473ab7d3842c6ull, 0x5877dd7f65f00dabull, 0x86e02b0011a29cc2ull, 0x569277b4c3a57b00ull}, // nv12
    {0xcc4819ecb6b922caull, 0xff66fef29a2672cbull, 0x20e290af28e9d38eull, 0x669ce6e5c585e5f2ull, 0x53b324d2ff85520aull, 0xd0cfe0de7334c939ull, 0x09c7bdd73b44361full}, // nv21
    {0x77218b6927377ab7ull, 0x465956e3749633ffull, 0x13aa870c5a10df45ull, 0xab1e43b9d85a9cb3ull, 0x5d7eae46e158912bull, 0x7cc6955d7b2c6777ull, 0xe5e56fadcca16fe9ull}, // yuyv422
    {0x532ccea8afbb3873ull, 0x591d4f9e128d4957ull, 0xe2e36214668b9819ull, 0xf071858b2bf44b3dull, 0xbe6a052741ddcab9ull, 0x3e956a3e70de61d5ull, 0x811878a4fce30015ull}, // uyvy422
    {0x1ff897e7139b3873ull, 0x29778679fe6c8b81ull, 0x1ff897e7139b3873ull, 0x29778679fe6c8b81ull, 0x1ff897e7139b3873ull, 0x29778679fe6c8b81ull, 0x1ff897e7139b3873ull}, // gray
    {0xab9b5330fe1742d8ull, 0xdf190a21e7c963afull, 0x0aba28a7ac0bcb4cull, 0x7d73350e82ae3948ull, 0xa70da19820145112ull, 0xdb9c0e8cbbc4c99aull, 0x7bbe6432307a23f1ull}, // yuv420p12le
    {0x42d44edf60527394ull, 0x4470356680e8e038ull, 0x7b9f126c854963d7ull, 0x0ef50bfe55db968aull, 0x229823ecaa706742ull, 0x4b135b616e305fdeull, 0xd5dc451a3d55f242ull}, // yuv422p12le
    {0xa11ab17805122c5full, 0x54bba61eb9f3af70ull, 0xd55f425fe54e1243ull, 0x4b9c7ab93fbc38bfull, 0xb065ff64faa69e34ull, 0x8fa16e945ee79262ull, 0x509b51d27b4fb172ull}, // yuv444p12le
    {0xddee4532ab796e6dull, 0x6b0edf79393e7997ull, 0x907530001a096eb6ull, 0xf8fc1863a54d9621ull, 0x8dddc65f1aa80a73ull, 0x28951efacea9ffc1ull, 0x53080c871678e073ull}, // yuv420p14le
    {0x0c22efc62fd7ecbfull, 0xfbd6d8176f116a68ull, 0x167234cd60613aeaull, 0x1cc76e8735f76021ull, 0x69395bb5b3aef62dull, 0xb9a757100fddc358ull, 0x2cb4b384ff66400full}, // yuv422p14le
    {0xccdafdc9ca32a29eull, 0x6a4c80198835879eull, 0xdb2c28bd3fd19ff8ull, 0xc91ee2ed3b876a8full, 0xa3ba869a8f1cc5cfull, 0x337104426093decbull, 0x84c03b1978276891ull}, // yuv444p14le
    {0x98d89fb6dbf6f007ull, 0xeca3fba1c852450bull, 0x89af418ff5dfc217ull, 0x56c942f8f0cbf058ull, 0x65feebff7ace4081ull, 0x61f55388354936c8ull, 0x3e3d0772a26613c6ull}, // yuv420p16le
    {0xa40e9d8717d14e40ull, 0xef845f4133a60a85ull, 0xa422d4665fe47c8dull, 0x47a3f1cef04cff09ull, 0x2b92c4a5ab6816c6ull, 0x239a4b9c11ea2d71ull, 0x79c15cc50de790edull}, // yuv422p16le
    {0x1faf8b0f1c18afbfull, 0x49778cc15eb020e4ull, 0x9bf2da089d9b2f73ull, 0x27507263feb6fb4eull, 0x445c436981331932ull, 0xd7db57acc3289099ull, 0x51476d3acbdbb9b1ull}, // yuv444p16le
    {0x28c1f7e7880b2e74ull, 0xffc49734c2ee6012ull, 0x85931aef9972e63full, 0xbc71d7167e9e470aull, 0x956ccd4794b7acceull, 0xf2d1c5ba0fcc5dbeull, 0x55c4d1897f0623e5ull}, // yuv420p10be
    {0xa83b1e42f8784507ull, 0x418eba14bc5c6639ull, 0x9fe23cd635c3ff8dull, 0x3719c67dc7790235ull, 0xff98682eaa343336ull, 0x902ae38a6542e7edull, 0x2da780962cc8b734ull}, // yuv422p10be
    {0xc8302f6fccfd02bbull, 0x50676f611ecc7fbdull, 0x3c3ed997fbb190deull, 0x67ed591b0ab44d62ull, 0x3b9b9c97c1dcf771ull, 0xad06019d0a686e3cull, 0x38053d358448f106ull}, // yuv444p10be
    {0xa991c84be4f0c833ull, 0xb30239348f702ed1ull, 0xfe3f4ace506a24c2ull, 0x3472f0d9fdcb93f5ull, 0x5812fa52dece3f9aull, 0xf24c104680a9f73eull, 0x61cc1e8fcda3e2bfull}, // yuv411p
    {0x46318096ccd326eeull, 0x0be62c987aaeca6aull, 0xe311a567991a7c48ull, 0xb4512d033accae64ull, 0x2622aaa34297fdb1ull, 0xcb7064fbbf3b20caull, 0xf35aad0dca9c2d9aull}, // yuv440p
    {0x3353270a8e0f8971ull, 0xd84b390119d247bfull, 0x4ba82420ea163aa2ull, 0xfc39f17d85345e26ull, 0xc2c47b4f39d192f8ull, 0xbefb253dd9693c0dull, 0xeb83146b7b2e7687ull}, // yuva444p
    {0x5b2c4c09e05ec792ull, 0xfdc8cbc2fdadbd9aull, 0x20bcc55b3f4f89c3ull, 0x39da764912b9628dull, 0x7b8fb527bb56b085ull, 0xdaa783b7039e47f5ull, 0xd30310b60dfbb774ull}, // yv12
    {0xd7d3c7929e23e035ull, 0x970ba5f7b72f82f7ull, 0x3ad8e209becfe460ull, 0xbdc094c40cab30edull, 0x78656f27da8f09e1ull, 0x5da05dc560f08bf2ull, 0x1f6940130c2a9405ull}, // yv16
    {0x5693d33807cbfb27ull, 0xd121bae86a8643d5ull, 0x256f6526d081228eull, 0x7b6a82251076dd0full, 0xe603930e5e8cb42bull, 0x366576ef692028bcull, 0xd41f22bec4c980d5ull}, // nv16
    {0x347ed5667b43dd45ull, 0xb74805f38d7403bbull, 0xf138fc4d7f6bf236ull, 0xc1cda2bf6e2fa291ull, 0x4d0af57c88072c75ull, 0xf4426d0459f320f6ull, 0x702ca7c41b6b3dedull}, // nv24
    {0x97e29b599a8cf7b3ull, 0x910da0942dfd43f1ull, 0x35db643254a9f3f2ull, 0x0550d23e0e8aa2a9ull, 0x5d06644801be9838ull, 0xec34b86f1741134dull, 0xa0fc6c235a203121ull}, // p010le
    {0x6495b5034ffa1883ull, 0xfb504873d816284bull, 0xb8defa0ca13c04e6ull, 0x4c5f1aeddb1a9c68ull, 0x1643a8bf946b5430ull, 0x4157c08f5daedf93ull, 0xe7951a90171cfb24ull}, // p016le
    {0x04bf64cab84a7426ull, 0x043d93969b8adc4dull, 0xc704885f44423cc5ull, 0x3b00c4cbaef94ba2ull, 0x76b24cae221620b3ull, 0x0a6b24083624535cull, 0x4ec0e735603a32baull}, // v210
    {0xd3973387412f093bull, 0x5e620956c31d58b2ull, 0x83d4dedecc0bbac6ull, 0x5e620956c31d58b2ull, 0x83d4dedecc0bbac6ull, 0x5e620956c31d58b2ull, 0x83d4dedecc0bbac6ull}, // gray10le
    {0x57a8209fda121c6eull, 0x933f06e50fc76fb1ull, 0x3c6dcac9cd33d3e9ull, 0x933f06e50fc76fb1ull, 0x3c6dcac9cd33d3e9ull, 0x933f06e50fc76fb1ull, 0x3c6dcac9cd33d3e9ull}, // gray12le
    {0xf4deeaa010a54b00ull, 0x4498fb005c9c66a1ull, 0x965ad1842d567b4full, 0x4498fb005c9c66a1ull, 0x965ad1842d567b4full, 0x4498fb005c9c66a1ull, 0x965ad1842d567b4full}, // gray16le
    {0xc4e95271c51036dbull, 0xc4e95271c51036dbull, 0xc4e95271c51036dbull, 0xc4e95271c51036dbull, 0xc4e95271c51036dbull, 0xc4e95271c51036dbull, 0xc4e95271c51036dbull}, // rgb24
    {0x130705e091eea482ull, 0x130705e091eea482ull, 0x130705e091eea482ull, 0x130705e091eea482ull, 0x130705e091eea482ull, 0x130705e091eea482ull, 0x130705e091eea482ull}, // bgr24
    {0xdb7ac94ac821b6f6ull, 0xdb7ac94ac821b6f6ull, 0xdb7ac94ac821b6f6ull, 0xdb7ac94ac821b6f6ull, 0xdb7ac94ac821b6f6ull, 0xdb7ac94ac821b6f6ull, 0xdb7ac94ac821b6f6ull}, // rgba
    {0x33603ce551dd6e36ull, 0x33603ce551dd6e36ull, 0x33603ce551dd6e36ull, 0x33603ce551dd6e36ull, 0x33603ce551dd6e36ull, 0x33603ce551dd6e36ull, 0x33603ce551dd6e36ull}, // bgra
    {0x16583380f9f10babull, 0x16583380f9f10babull, 0x16583380f9f10babull, 0x16583380f9f10babull, 0x16583380f9f10babull, 0x16583380f9f10babull, 0x16583380f9f10babull}, // argb
    {0xa77f881a91490cceull, 0xa77f881a91490cceull, 0xa77f881a91490cceull, 0xa77f881a91490cceull, 0xa77f881a91490cceull, 0xa77f881a91490cceull, 0xa77f881a91490cceull}, // abgr
    {0x1c406d3d03ad3df9ull, 0x1c406d3d03ad3df9ull, 0x1c406d3d03ad3df9ull, 0x1c406d3d03ad3df9ull, 0x1c406d3d03ad3df9ull, 0x1c406d3d03ad3df9ull, 0x1c406d3d03ad3df9ull}, // gbrp
    {0x6e87dff375cd0b72ull, 0x6e87dff375cd0b72ull, 0x6e87dff375cd0b72ull, 0x6e87dff375cd0b72ull, 0x6e87dff375cd0b72ull, 0x6e87dff375cd0b72ull, 0x6e87dff375cd0b72ull}, // gbrp10le
};

// The rows follow the same format order as the table above, but the values are a separate set:
// yuv420p begins 0x1226 here and 0xc07b there, so neither table can be filled from the other. The
// second dimension is a plain 2, not tied to ColourChoiceCount, so a change in the number of
// colour choices leaves this shape alone. The two columns differ for each format from yuv420p to
// gray16le and are equal for the eight RGB ones. If an RGB row came out with two different values,
// its output would have begun to depend on what the columns vary.
const uint64_t RecordedStreamedDigests[YUVFormatCount][2] = {
    {0x1226a5b3f06fd14eull, 0xb2127ea671a9c611ull}, // yuv420p
    {0x628f862a3dcd2007ull, 0x5cef8dc0ebe93013ull}, // yuv422p
    {0x5af21856cae5409dull, 0xac449ce2d2dde85dull}, // yuv444p
    {0x87de66ace0118a9full, 0xe2a50a4d6e1fd0ccull}, // yuv420p10le
    {0x65d0312504dbe5b1ull, 0xbeeef0a443f39a1bull}, // yuv422p10le
    {0x902c795e2f562af1ull, 0xa1be64812fbcbd71ull}, // yuv444p10le
    {0xd11ee085296a60e8ull, 0xade2769ec779a708ull}, // nv12
    {0xad51c183651fa485ull, 0x8e68d17e3773f78bull}, // nv21
    {0xabbe80232b0d87c9ull, 0x34ce0a4416024d53ull}, // yuyv422
    {0x91f2754225199431ull, 0xbac345fcc0014691ull}, // uyvy422
    {0x4c7a425a030090abull, 0xe6a1ff88b277febdull}, // gray
    {0xd51e621d6b36e940ull, 0xec22408d937cc44full}, // yuv420p12le
    {0x86b8633389fe0b21ull, 0x615d579eccb4ee7dull}, // yuv422p12le
    {0x6dcb37ccdbd4790aull, 0x72f5361c816f2fa0ull}, // yuv444p12le
    {0xe7ca0d3a2aaf34fdull, 0x50b4d1c8df7e3981ull}, // yuv420p14le
    {0x775f0f27076a3210ull, 0xf701ab5fef2be307ull}, // yuv422p14le
    {0xff5493c51e201322ull, 0x123b4973fc7da837ull}, // yuv444p14le
    {0x7b9191a45269db51ull, 0x1e7ee017933e0818ull}, // yuv420p16le
    {0x0f28512ea644fe3eull, 0xb08f43f934acebbeull}, // yuv422p16le
    {0xc6bf88c58f442cdfull, 0x1a22f0cc8339e480ull}, // yuv444p16le
    {0x32ff5c90ed7c3755ull, 0xd365030be1952f1cull}, // yuv420p10be
    {0x499f8e2bd20a84c3ull, 0x0a6a2bbc1647da90ull}, // yuv422p10be
    {0x27b7282e19b35353ull, 0x2c4bf9a5c05c8560ull}, // yuv444p10be
    {0x5b0675a0340a9e7dull, 0xe2986246a3546e8eull}, // yuv411p
    {0x92dbf10410872591ull, 0xfab34d7c22064c3aull}, // yuv440p
    {0x0bc22df390e82899ull, 0x972392f6999450e3ull}, // yuva444p
    {0xf00aacf588b5b149ull, 0x703314edfd1f639bull}, // yv12
    {0x5be96603422c4eedull, 0x7af16222086300f4ull}, // yv16
    {0xd67a7b042bd3cb66ull, 0xc4f94f891f0fbba9ull}, // nv16
    {0x2b120a6fc2a45b09ull, 0x4563a55c9a87ad47ull}, // nv24
    {0x30e689c7787f4c4full, 0xabace489e17abee3ull}, // p010le
    {0x10bde92d042d8bdcull, 0xe30c2b361231adcbull}, // p016le
    {0xb266399754cadebcull, 0x86acc66b5d4be3d2ull}, // v210
    {0xa18b321b23a2d4a7ull, 0x004b2692874ee708ull}, // gray10le
    {0x62a6e46a0a8e25ebull, 0x6440185e17bf1c6aull}, // gray12le
    {0x9005371c853a1149ull, 0x9aca6051206d8ed8ull}, // gray16le
    {0xc538388a4385afe8ull, 0xc538388a4385afe8ull}, // rgb24
    {0xa65bb5f9a2f33b00ull, 0xa65bb5f9a2f33b00ull}, // bgr24
    {0x9a849dd3f1a24dbcull, 0x9a849dd3f1a24dbcull}, // rgba
    {0x48ab62e96b50d07cull, 0x48ab62e96b50d07cull}, // bgra
    {0x6ff20ad3a674c1faull, 0x6ff20ad3a674c1faull}, // argb
    {0x8e0220d6c7391e0dull, 0x8e0220d6c7391e0dull}, // abgr
    {0x579d4e82e7e0abe7ull, 0x579d4e82e7e0abe7ull}, // gbrp
    {0xd9da15d83038d36aull, 0xd9da15d83038d36aull}, // gbrp10le
};

// A single digest per format, so the entries are bare numbers and a dropped line is easy to miss:
// the rest move up by one, the last element becomes zero and it still compiles. Without v210's
// line, for example, index 32 would give gray10le's digest. v210 keeps its entry even though
// CheckComparable refuses that layout, since the index must stay the format's number. Digests are
// not comparable between entries either: yuv420p10le and yuv420p10be can hold the same samples in
// two byte orders, yet their values here differ.
const uint64_t RecordedComparisonDigests[YUVFormatCount] = {
    0x960fd57712fed734ull, // yuv420p
    0xca87bd9ce9f2d376ull, // yuv422p
    0x05ab44d1e62727aaull, // yuv444p
    0x8074a12b31248f6cull, // yuv420p10le
    0x4bf8128fae953e97ull, // yuv422p10le
    0x6399307342cba70aull, // yuv444p10le
    0xa2e9739dba363810ull, // nv12
    0x71bc08825d84f0adull, // nv21
    0x0ebcdc0380b33f57ull, // yuyv422
    0xb9f4d0f127e6adb2ull, // uyvy422
    0x689598e96e87593full, // gray
    0x68a495b982a23396ull, // yuv420p12le
    0x888d9adbd5212395ull, // yuv422p12le
    0xd516d1630fc3457bull, // yuv444p12le
    0x7d6086e8882f4cdaull, // yuv420p14le
    0xcf43d75e6497e400ull, // yuv422p14le
    0x6b736c86d9eabcbdull, // yuv444p14le
    0x4ac036ed360c8048ull, // yuv420p16le
    0x83c86ece75f8a226ull, // yuv422p16le
    0xf14ab7fb80006fd1ull, // yuv444p16le
    0x9ca1fea8e7f29b09ull, // yuv420p10be
    0xf8f1aabaa243e82full, // yuv422p10be
    0x84c421d76e69a1a6ull, // yuv444p10be
    0x44e2b80ad8d83218ull, // yuv411p
    0x07c1da1b066925aaull, // yuv440p
    0xa35fdbc867f2fa14ull, // yuva444p
    0x47e4b36c13d1e7ccull, // yv12
    0x1f4dd36398c569c8ull, // yv16
    0xbcaeef6ff707c363ull, // nv16
    0x1cb8031f248fbe08ull, // nv24
    0x9a8746c1748c6eb5ull, // p010le
    0xe0b4e9e3657f0e50ull, // p016le
    0x5865ac3b6083bd03ull, // v210
    0x99a9c5637bdbabb1ull, // gray10le
    0xda06ea6f1759f6d9ull, // gray12le
    0x1260c743cb533a9aull, // gray16le
    0x9327cdcf8e690afeull, // rgb24
    0x3fc49b5e1ffc7418ull, // bgr24
    0x0aedd09578ee60b6ull, // rgba
    0xc3dbb9965693929full, // bgra
    0x4abacf5609c32d87ull, // argb
    0xc0e9a81e7e14151aull, // abgr
    0xb4739fd95015a2eeull, // gbrp
    0xba2b6deab7081994ull, // gbrp10le
};
