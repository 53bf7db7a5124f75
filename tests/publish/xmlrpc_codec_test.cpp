// XML-RPC calls as written on the wire and answers as read back.

#include "publish/xmlrpc_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/wide_string.h"

namespace zerrin {
namespace {

// Wraps one value fragment in a complete methodResponse with a single param and an XML
// declaration, so a test states only the value it is about.
std::string Response(const std::string& value) {
  return "<?xml version=\"1.0\"?>\n<methodResponse><params><param>" + value + "</param></params></methodResponse>";
}

// Decodes such a wrapped value and returns it; a decoding failure or a fault answer is recorded as
// a test failure, with the decoder's message converted to UTF-8 for the log.
XmlRpcValue Decoded(const std::string& value) {
  Result<XmlRpcAnswer> r = DecodeMethodResponse(Response(value));
  // The message is built only when r failed, since r.error() is read on that branch alone.
  EXPECT_TRUE(r) << (r ? "" : WideToUtf8(r.error().message));
  // A default value lets the caller's comparison fail instead of reading a value that is not
  // there.
  if (!r) return {};
  EXPECT_FALSE(r->isFault);
  return r->value;
}

TEST(XmlRpcEncode, CallCarriesEveryTypeNestedAsUtf8WithItsDeclaration) {
  // The first string mixes Han characters with <, > and &, which must be escaped, and a double
  // quote, which is left as it is inside element text; the empty array and struct check that empty
  // containers still write their full element pairs.
  const XmlRpcArray params{
      "标题 <b> & \"q\"",
      std::int32_t{-7},
      true,
      2.5,
      XmlRpcDateTime{"20261214T15:30:00"},
      XmlRpcBinary{std::string("\x00\xFF", 2)},
      XmlRpcArray{std::int32_t{1}, XmlRpcArray{}},
      XmlRpcStruct{{"名", "值"}, {"empty", XmlRpcStruct{}}},
  };
  Result<std::string> xml = EncodeMethodCall("wp.newCategory", params);
  ASSERT_TRUE(xml);
  // Han text goes out as raw UTF-8 rather than character references, true as 1, and the two bytes
  // 0x00 0xFF as the base64 "AP8="; the call ends with a newline after </methodCall>.
  EXPECT_EQ(*xml,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<methodCall><methodName>wp.newCategory</methodName><params>"
            "<param><value><string>标题 &lt;b&gt; &amp; \"q\"</string></value></param>"
            "<param><value><int>-7</int></value></param>"
            "<param><value><boolean>1</boolean></value></param>"
            "<param><value><double>2.5</double></value></param>"
            "<param><value><dateTime.iso8601>20261214T15:30:00</dateTime.iso8601></value></param>"
            "<param><value><base64>AP8=</base64></value></param>"
            "<param><value><array><data><value><int>1</int></value><value><array><data></data></array></value>"
            "</data></array></value></param>"
            "<param><value><struct><member><name>名</name><value><string>值</string></value></member>"
            "<member><name>empty</name><value><struct></struct></value></member></struct></value></param>"
            "</params></methodCall>\n");
}

TEST(XmlRpcEncode, CarriageReturnsSurviveAndCharactersXmlCannotCarryAreLeftOut) {
  std::string out;
  // The literal is split after \x1F because a hex escape takes every following hex digit, so
  // "\x1Fc" would be one character.
  ASSERT_TRUE(EncodeValue(XmlRpcValue(std::string("a\r\nb\x01\x1F" "c\td")), out));
  // The carriage return is written as &#13; because an XML parser turns a raw CR LF into LF; the
  // bytes 0x01 and 0x1F are dropped, as XML 1.0 cannot carry them, while LF and tab stay.
  EXPECT_EQ(out, "<value><string>a&#13;\nbc\td</string></value>");
}

TEST(XmlRpcEncode, DoublesUseDecimalPointNotationAndNonFiniteOnesAreRefused) {
  std::string out;
  ASSERT_TRUE(EncodeValue(XmlRpcValue(1e20), out));
  // 1e20 comes out as twenty-one plain digits, with no exponent.
  EXPECT_EQ(out, "<value><double>100000000000000000000</double></value>");
  out.clear();
  // A non-finite double makes EncodeValue return false.
  EXPECT_FALSE(EncodeValue(XmlRpcValue(std::numeric_limits<double>::infinity()), out));
  // The NaN sits inside an array: refusing a nested value fails the whole call, with
  // InvalidArgument.
  Result<std::string> call = EncodeMethodCall("m", {XmlRpcArray{std::nan("")}});
  ASSERT_FALSE(call);
  EXPECT_EQ(call.error().code, ErrorCode::InvalidArgument);
}

TEST(XmlRpcDecode, EveryTypeRoundTripsNested) {
  std::string bytes;
  // Every byte value from 0 to 255 once, so the base64 path meets each of them.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  const XmlRpcValue value = XmlRpcStruct{
      {"s", "中文 <&> ' \" 🀄 \r\n tab\t"},
      {"empty", ""},
      {"min", std::numeric_limits<std::int32_t>::min()},
      {"max", std::numeric_limits<std::int32_t>::max()},
      {"yes", true},
      {"no", false},
      {"d", -0.1},
      {"when", XmlRpcDateTime{"19980717T14:08:55"}},
      {"bin", XmlRpcBinary{bytes}},
      {"list", XmlRpcArray{std::int32_t{1}, "two", XmlRpcArray{XmlRpcStruct{{"deep", 3.0}}}, XmlRpcArray{}}},
      {"nothing", XmlRpcStruct{}},
  };
  std::string encoded;
  ASSERT_TRUE(EncodeValue(value, encoded));
  // EncodeValue writes a bare <value> fragment, which Response wraps into an answer; equality
  // covers -0.1 too, so that double must come back as the same value.
  EXPECT_EQ(Decoded(encoded), value);
}

TEST(XmlRpcDecode, ReadsTheFormsServersWrite) {
  const struct {
    const char* value;
    XmlRpcValue expected;
  } cases[] = {
      {"<value>plain text</value>", "plain text"},  // no type: a string
      {"<value/>", ""},
      {"<value><string/></value>", ""},
      {"<value><i4> 42 </i4></value>", std::int32_t{42}},
      {"<value><int>+5</int></value>", std::int32_t{5}},
      {"<value><boolean>0</boolean></value>", false},
      {"<value><double>-1.5e3</double></value>", -1500.0},
      {"<value><string>&#x4E2D;&#25991;&lt;&amp;&gt;&quot;&apos;</string></value>", "中文<&>\"'"},
      {"<value><string><![CDATA[<b>&amp;</b>]]></string></value>", "<b>&amp;</b>"},
      {"<value><string>a<!-- note -->b</string></value>", "ab"},
      {"<value><base64>\n  AP8=\n</base64></value>", XmlRpcBinary{std::string("\x00\xFF", 2)}},
      {"<value>\n  <struct>\n <member> <name>id</name>\n<value><int>3</int></value></member></struct></value>",
       XmlRpcStruct{{"id", std::int32_t{3}}}},
      {"<value><array><data>\n</data></array></value>", XmlRpcArray{}},
  };
  // The cases cover an untyped value read as a string, the empty forms, whitespace around an int,
  // a leading +, hex and decimal character references, CDATA kept verbatim, a comment dropped from
  // text, and whitespace inside base64 and between struct elements.
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.value), c.expected) << c.value;
}

// The first answer starts with a UTF-8 byte order mark and quotes its declaration with single
// quotes; the second declares ISO-8859-1, where the single byte 0xE9 must become é.
TEST(XmlRpcDecode, AcceptsByteOrderMarkSingleQuotedDeclarationAndLatin1) {
  Result<XmlRpcAnswer> bom = DecodeMethodResponse(
      "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?><methodResponse><params><param><value>ok</value>"
      "</param></params></methodResponse>");
  ASSERT_TRUE(bom);
  EXPECT_EQ(bom->value, XmlRpcValue("ok"));
  Result<XmlRpcAnswer> latin = DecodeMethodResponse(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><methodResponse><params><param><value>caf\xE9</value>"
      "</param></params></methodResponse>");
  ASSERT_TRUE(latin);
  EXPECT_EQ(latin->value, XmlRpcValue("café"));
}

TEST(XmlRpcDecode, FaultGivesItsCodeAndText) {
  Result<XmlRpcAnswer> r = DecodeMethodResponse(
      "<methodResponse><fault><value><struct>"
      "<member><name>faultCode</name><value><int>403</int></value></member>"
      "<member><name>faultString</name><value><string>用户名或密码不正确。</string></value></member>"
      "</struct></value></fault></methodResponse>");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->isFault);
  // The braces sit in parentheses because the comma inside them would otherwise split the macro's
  // arguments.
  EXPECT_EQ(r->fault, (XmlRpcFault{403, "用户名或密码不正确。"}));
}

TEST(XmlRpcDecode, RefusesMalformedAnswersWithAMessage) {
  std::string nested = "<value>x</value>";
  // Each pass wraps the value in one more array, giving 200 arrays around the innermost string.
  for (int i = 0; i < 200; ++i) nested = "<value><array><data>" + nested + "</data></array></value>";
  // Each case must fail with Damaged and the fixed message prefix: empty, not XML, unclosed or
  // mismatched tags, zero or two params, a bad int, an int above 2147483647, a boolean other than
  // 0 or 1, NaN, bad base64, nil, an unknown entity, &#0;, a member without a name or text between
  // members, two types in one value, a fault without faultCode, a DOCTYPE, invalid UTF-8, an
  // unsupported encoding, content after the root.
  const char* cases[] = {
      "",
      "<html><body>502 Bad Gateway</body></html>",
      "not xml at all",
      "<methodResponse><params><param><value><int>1</int></value></param></params>",
      "<methodResponse><params><param><value><int>1</i4></value></param></params></methodResponse>",
      "<methodResponse><params></params></methodResponse>",
      "<methodResponse><params><param><value>a</value></param><param><value>b</value></param></params>"
      "</methodResponse>",
      "<methodResponse><params><param><value><int>12a</int></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><int>2147483648</int></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><boolean>2</boolean></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><double>nan</double></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><base64>A*==</base64></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><nil/></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><string>&bogus;</string></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><string>&#0;</string></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><struct><member><value>1</value></member></struct></value></param>"
      "</params></methodResponse>",
      "<methodResponse><params><param><value><struct>text<member><name>a</name><value>1</value></member>"
      "</struct></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><int>1</int><int>2</int></value></param></params></methodResponse>",
      "<methodResponse><fault><value><struct><member><name>faultString</name><value>x</value></member></struct>"
      "</value></fault></methodResponse>",
      "<!DOCTYPE x [<!ENTITY a \"b\">]><methodResponse/>",
      "<methodResponse><params><param><value>\xC3\x28</value></param></params></methodResponse>",
      "<?xml version=\"1.0\" encoding=\"GB2312\"?><methodResponse/>",
      "<methodResponse><params><param><value>1</value></param></params></methodResponse><extra/>",
  };
  for (const char* c : cases) {
    Result<XmlRpcAnswer> r = DecodeMethodResponse(c);
    // ASSERT stops at the first case that decodes, so the checks below never read an error that is
    // not there.
    ASSERT_FALSE(r) << c;
    EXPECT_EQ(r.error().code, ErrorCode::Damaged);
    EXPECT_TRUE(WideToUtf8(r.error().message).starts_with("服务器的回答")) << c;
  }
  // Only the refusal is checked here, not its code or message.
  EXPECT_FALSE(DecodeMethodResponse(Response(nested)));  // nesting beyond what any answer needs
}

TEST(XmlRpcDecode, RefusesAnAnswerLargerThanTheLimitBeforeReadingIt) {
  const std::string answer = Response("<value>" + std::string(1000, 'a') + "</value>");
  // The limit is inclusive: an answer exactly the limit's size decodes, one byte less is refused.
  EXPECT_TRUE(DecodeMethodResponse(answer, answer.size()));
  Result<XmlRpcAnswer> r = DecodeMethodResponse(answer, answer.size() - 1);
  ASSERT_FALSE(r);
  EXPECT_NE(WideToUtf8(r.error().message).find("太大"), std::string::npos);
}

}  // namespace
}  // namespace zerrin
